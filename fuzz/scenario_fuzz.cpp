// Any bytes handed to qvx7-run as a scenario end in exit status 0, 1 or 2,
// with a message whenever it is not 0, and write no file but those the
// scenario names.
//
// The fuzzer runs in a scratch folder of its own (scratch_folder.h). A
// scenario naming a path outside it is only parsed, never run, so the fuzzer
// cannot touch the machine; neither is one whose passes and waits add up to
// more than a moment of work.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/scratch_folder.h"
#include "host/headless/runner.h"
#include "host/headless/scenario.h"

namespace {

constexpr uint64_t WorkLimit = 200'000;
constexpr uint64_t PassTime = DefaultPassTime;

ScratchFolder *Scratch = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Scratch = new ScratchFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const ParsedScenario parsed = ParseScenario(text, "fuzz.scn", PassTime);
    if (!parsed.errors.empty()) {
        return 0;
    }
    const Scenario &scenario = parsed.scenario;
    if (!AllInside(scenario) || Work(scenario, PassTime) > WorkLimit) {
        return -1;  // not worth keeping in the corpus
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
    for (const std::string &written : Scratch->Written()) {
        if (named.count(written) == 0) {
            std::fprintf(stderr, "wrote %s, which the scenario does not name\n", written.c_str());
            std::abort();
        }
    }
    Scratch->Clear();
    return 0;
}
