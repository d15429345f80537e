// qvx7-passes KIND N: reaches one kind of screen (bench/screen_kinds.h) and
// runs N main-loop passes on it, for a count of the instructions a pass
// takes. Reaching the screen runs thousands of passes of its own, so
// `make bench` has callgrind collect only inside RunPasses
// (scripts/pass-instructions). Without arguments it lists the kinds.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/screen_kinds.h"
#include "firmware/state/screens.h"
#include "host/powercycle.h"

// Out of line, so that its entry and exit mark the passes.
[[gnu::noinline]] void RunPasses(long count)
{
    for (long i = 0; i < count; ++i) {
        MainLoopPass();
    }
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qvx7-passes KIND PASSES; the kinds:\n");
        for (const ScreenKind &kind : ScreenKinds) {
            std::fprintf(stderr, "  %s\n", kind.name);
        }
        return 2;
    }
    const ScreenKind *kind = FindScreenKind(argv[1]);
    char *end = nullptr;
    const long count = std::strtol(argv[2], &end, 10);
    if (kind == nullptr || *end != '\0' || count < 1) {
        std::fprintf(stderr, "qvx7-passes: unknown kind of screen or a bad number of passes\n");
        return 2;
    }
    kind->reach();
    if (UiState.CurrentScreen != kind->screen) {
        std::fprintf(stderr, "qvx7-passes: the keys led to %s\n", ScreenName(UiState.CurrentScreen));
        return 1;
    }
    RunPasses(count);
    return 0;
}
