// One whole main-loop pass for each screen in the screen list: channels,
// lamp, the screen drawing into a cleared frame, and presenting it on the
// headless panel. A screen added to the list is measured without more code.

#include <benchmark/benchmark.h>

#include "firmware/measure/settings.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/headless/headless_panel.h"
#include "host/powercycle.h"
#include "host/program_start.h"

namespace {

void BM_MainLoopPass(benchmark::State &state, ScreenHandler screen)
{
    ResetToProgramStart();
    HeadlessPanel = HeadlessPanelState{};
    LoadDefaultSettings();
    for (auto _ : state) {
        UiState.CurrentScreen = screen;  // no key is pending, but a screen may still move on
        MainLoopPass();
    }
}

#define QVX7_BENCH_SCREEN(name) BENCHMARK_CAPTURE(BM_MainLoopPass, name, &name);
QVX7_SCREENS(QVX7_BENCH_SCREEN)
#undef QVX7_BENCH_SCREEN

}  // namespace
