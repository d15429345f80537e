// One whole main-loop pass for each kind of screen (bench/screen_kinds.h):
// the channels, the lamp, the screen drawing into a cleared frame and the
// window's present step into its LCD image, without the window's events.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/image_panel.h"
#include "bench/screen_kinds.h"
#include "firmware/state/screens.h"
#include "host/powercycle.h"

namespace {

void MeasurePasses(benchmark::State &state, const ScreenKind &kind)
{
    kind.reach();
    if (UiState.CurrentScreen != kind.screen) {
        state.SkipWithError((std::string("the keys led to ") + ScreenName(UiState.CurrentScreen)).c_str());
        return;
    }
    for (auto _ : state) {
        MainLoopPass();
    }
    benchmark::DoNotOptimize(ImagePanel.lcd.constBits());
}

// BM_PassMainReadoutPage, BM_PassPressurePage/Vertical, ...
[[maybe_unused]] const bool Registered = [] {
    for (const ScreenKind &kind : ScreenKinds) {
        benchmark::RegisterBenchmark((std::string("BM_Pass") + kind.name).c_str(), MeasurePasses, kind);
    }
    return true;
}();

}  // namespace
