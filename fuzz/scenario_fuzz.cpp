// Any bytes handed to qvx7-run as a scenario end in exit status 0, 1 or 2,
// with a message whenever it is not 0, and write no file but those the
// scenario names.
//
// The fuzzer runs in a scratch folder of its own, which holds a copy of the
// scenario tests' golden pictures so that expect-lcd can find some. A scenario naming a path
// outside it (absolute, or climbing out with "..") is only parsed, never run,
// so the fuzzer cannot touch the machine; neither is one whose passes and
// waits add up to more than a moment of work.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "host/headless/runner.h"
#include "host/headless/scenario.h"

namespace fs = std::filesystem;

namespace {

// Passes, splash frames and timer ticks one input may cost.
constexpr uint64_t WorkLimit = 200'000;
constexpr uint64_t PassTime = 1;  // ms, as qvx7-run's default

bool StaysInside(const std::string &path)
{
    if (path.empty()) {
        return true;  // standard output
    }
    const fs::path p(path);
    if (p.is_absolute()) {
        return false;
    }
    for (const fs::path &part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

uint64_t Work(const Scenario &scenario)
{
    uint64_t work = 0;
    for (const Command &command : scenario.commands) {
        const uint64_t cost = command.kind == CommandKind::Pass ? command.passes : command.duration / PassTime;
        work += cost;
        if (work > WorkLimit) {
            return work;
        }
    }
    return work;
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

fs::path Scratch;
std::set<std::string> Goldens;

// The scratch folder as each input finds it: the goldens and nothing else.
void PrepareScratch()
{
    for (const fs::directory_entry &entry : fs::directory_iterator(Scratch)) {
        fs::remove_all(entry.path());
    }
    fs::copy(QVX7_GOLDEN_DIR, Scratch / "golden");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char folder[] = "/tmp/qvx7-scenario-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    Scratch = folder;
    fs::current_path(Scratch);
    PrepareScratch();
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(Scratch)) {
        if (!entry.is_directory()) {
            Goldens.insert(fs::relative(entry.path(), Scratch).string());
        }
    }
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const ParsedScenario parsed = ParseScenario(text, "fuzz.scn");
    if (!parsed.errors.empty()) {
        return 0;
    }
    const Scenario &scenario = parsed.scenario;
    for (const Command &command : scenario.commands) {
        if (!StaysInside(scenario.Path(command))) {
            return -1;  // not worth keeping in the corpus
        }
    }
    if (Work(scenario) > WorkLimit) {
        return -1;
    }

    std::ostringstream out;
    std::ostringstream errors;
    RunOptions options;
    options.passTime = PassTime;
    const ExitStatus status = Runner(scenario, options, out, errors).Run();
    if (status != ExitHeld && status != ExitFailed && status != ExitCannotRun) {
        std::fprintf(stderr, "exit status %d\n", static_cast<int>(status));
        std::abort();
    }
    if (status != ExitHeld && errors.str().empty()) {
        std::fprintf(stderr, "exit status %d without a message\n", static_cast<int>(status));
        std::abort();
    }

    const std::set<std::string> named = NamedFiles(scenario);
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(Scratch)) {
        if (entry.is_directory()) {
            continue;
        }
        const std::string written = fs::relative(entry.path(), Scratch).string();
        if (named.count(written) == 0 && Goldens.count(written) == 0) {
            std::fprintf(stderr, "wrote %s, which the scenario does not name\n", written.c_str());
            std::abort();
        }
    }
    PrepareScratch();
    return 0;
}
