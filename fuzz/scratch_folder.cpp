#include "fuzz/scratch_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "host/powercycle.h"

namespace fs = std::filesystem;

namespace {

// The clock's three timers tick 13 times a second: once every 77 ms or so.
constexpr uint64_t TickEvery = 1000 / 13;
// A power-on's splash, and the passes the run's end may need to switch off.
constexpr uint64_t FramesPerOn = SplashFrames + 2;

fs::path MakeFolder()
{
    char folder[] = "/tmp/qvx7-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    return folder;
}

}  // namespace

ScratchFolder::ScratchFolder() : path_(MakeFolder())
{
    fs::current_path(path_);
    Clear();
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(path_)) {
        if (!entry.is_directory()) {
            goldens_.insert(fs::relative(entry.path(), path_).string());
        }
    }
    static const fs::path removed = path_;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removed, ignored);
    });
}

std::set<std::string> ScratchFolder::Written() const
{
    std::set<std::string> written;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(path_)) {
        const std::string name = fs::relative(entry.path(), path_).string();
        if (!entry.is_directory() && goldens_.count(name) == 0) {
            written.insert(name);
        }
    }
    return written;
}

void ScratchFolder::Clear() const
{
    // libFuzzer's timeout timer may interrupt the copy; it starts over then.
    for (;;) {
        for (const fs::directory_entry &entry : fs::directory_iterator(path_)) {
            fs::remove_all(entry.path());
        }
        std::error_code error;
        fs::copy(QVX7_GOLDEN_DIR, path_ / "golden", error);
        if (!error) {
            return;
        }
        if (error != std::errc::interrupted) {
            throw fs::filesystem_error("cannot copy the goldens", QVX7_GOLDEN_DIR, path_ / "golden", error);
        }
    }
}

bool StaysInside(const std::string &path)
{
    if (path.empty()) {
        return true;  // standard output
    }
    const fs::path p(path);
    if (p.is_absolute()) {
        return false;
    }
    return std::none_of(p.begin(), p.end(), [](const fs::path &part) { return part == ".."; });
}

std::set<std::string> NamedFiles(const Scenario &scenario)
{
    std::set<std::string> named;
    for (const Command &command : scenario.commands) {
        if (scenario.Path(command).empty()) {
            continue;
        }
        // expect-lcd reads its golden and writes only what it found instead,
        // and where the two differ.
        const std::string path = fs::path(scenario.Path(command)).lexically_normal().string();
        if (command.kind == CommandKind::ExpectLcd) {
            named.insert({path + ".actual.pbm", path + ".diff.png"});
        } else {
            named.insert(path);
        }
    }
    return named;
}

bool AllInside(const Scenario &scenario)
{
    return std::all_of(scenario.commands.begin(), scenario.commands.end(),
                       [&](const Command &command) { return StaysInside(scenario.Path(command)); });
}

namespace {

struct Cost {
    uint64_t passes = 0;
    uint64_t time = 0;  // virtual milliseconds
};

// A wait runs whole passes while the instrument is on, and its ticks while it
// is off. The ceiling keeps every sum here far from overflow.
Cost CostOf(const Scenario &scenario, uint64_t passTime)
{
    passTime = std::max<uint64_t>(passTime, 1);
    uint64_t passes = 0;
    uint64_t time = 0;
    for (const Command &command : scenario.commands) {
        switch (command.kind) {
        case CommandKind::On:
            passes += FramesPerOn;
            time += FramesPerOn * passTime;
            break;
        case CommandKind::Pass:
            passes += command.passes;
            time += command.passes * passTime;
            break;
        case CommandKind::Wait:
        case CommandKind::WaitUntil:
            passes += command.duration / passTime + 1;
            time += command.duration + passTime;
            break;
        default:
            break;
        }
    }
    return {passes, time};
}

}  // namespace

uint64_t Work(const Scenario &scenario, uint64_t passTime)
{
    // A pass or splash frame is a step of work, and so is each timer tick.
    const Cost cost = CostOf(scenario, passTime);
    return cost.passes + cost.time / TickEvery;
}

uint64_t VirtualDuration(const Scenario &scenario, uint64_t passTime)
{
    return CostOf(scenario, passTime).time;
}
