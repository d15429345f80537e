// One whole main-loop pass for each kind of screen: the channels, the lamp,
// the screen drawing into a cleared frame and the window's present step into
// its LCD image (bench/image_panel.cpp), without the window's events. Each
// screen is reached as a user reaches it, by keys, on an instrument switched
// on with the sliders at a cruise setting, so that every page shows what it
// would in use rather than an empty frame.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench/image_panel.h"
#include "firmware/measure/settings.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/powercycle.h"
#include "host/program_start.h"

namespace {

// Slider positions: 1012 millibar, 2400 RPM, 21 degrees Celsius.
constexpr uint32_t CruisePressure = 1472;
constexpr uint32_t CruiseRpm = 120;
constexpr uint32_t CruiseTemperature = 2408;

// Passes at the default pass time of 1 ms, with the window's timers falling
// where they would.
void RunFor(int milliseconds)
{
    for (int ms = 1; ms <= milliseconds; ++ms) {
        MainLoopPass();
        if (ms % 100 == 0) {
            Timer1Timer();
        }
        if (ms % 500 == 0) {
            Timer2Timer();
        }
        if (ms % 1000 == 0) {
            SecondTimerTick();
        }
    }
}

// The instrument switched on with the sliders set, run until the pressure
// filter and the RPM average have settled. The Hobbs meter shows the hours
// of an engine that has flown a while.
void SwitchOn(uint32_t rpmSlider)
{
    ResetToProgramStart();
    FlightTimers.HobbsHours = 1234;
    FlightTimers.HobbsMinutes = 56;
    ImagePanel.rpmSlider = rpmSlider;
    TrackBar3Change(CruiseTemperature);
    PowerOnSequence();
    TrackBar1Change(CruisePressure);
    RunFor(3000);
}

// A click, the pass that takes it and the pass that draws where it led.
void Press(KeyEvent key)
{
    UiState.PendingKey = key;
    RunFor(2);
}

void PressAll(std::initializer_list<KeyEvent> keys)
{
    for (KeyEvent key : keys) {
        Press(key);
    }
}

void MeasurePasses(benchmark::State &state, ScreenHandler expected)
{
    if (UiState.CurrentScreen != expected) {
        state.SkipWithError((std::string("the keys led to ") + ScreenName(UiState.CurrentScreen)).c_str());
        return;
    }
    for (auto _ : state) {
        MainLoopPass();
    }
    benchmark::DoNotOptimize(ImagePanel.lcd.constBits());
}

void BM_PassMainReadoutPage(benchmark::State &state)
{
    SwitchOn(CruiseRpm);
    MeasurePasses(state, RunModeScreen);
}

// With the RPM display off the run-mode screen is the pressure page, its bar
// standing or lying.
void BM_PassPressurePage(benchmark::State &state, uint8_t barOrientation)
{
    SwitchOn(CruiseRpm);
    Settings.RpmDisplay = 0;
    Settings.BarOrientation = barOrientation;
    RunFor(1);
    MeasurePasses(state, RunModeScreen);
}

void BM_PassMainMenu(benchmark::State &state)
{
    SwitchOn(CruiseRpm);
    PressAll({KeySelect, KeyKnobCw, KeyKnobCw, KeyKnobCw});  // HOBBS METER
    MeasurePasses(state, MainMenuScreen);
}

void BM_PassPressureSetup(benchmark::State &state)
{
    SwitchOn(CruiseRpm);
    PressAll({KeySelect, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeySelect});
    PressAll({KeyKnobCw, KeyKnobCw, KeyKnobCw, KeyKnobCw});  // the low alarm's value, mid-list
    MeasurePasses(state, PressureSetupScreen);
}

void BM_PassHobbsTime(benchmark::State &state)
{
    SwitchOn(CruiseRpm);
    PressAll({KeySelect, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeySelect});  // HOBBS METER
    PressAll({KeyKnobCw, KeyKnobCw, KeySelect});                        // SET HOBBS TIME
    PressAll({KeySelect, KeySelect});                                   // on the third digit
    MeasurePasses(state, HobbsTimeScreen);
}

// The log is viewed on the ground, after a few flights.
void BM_PassFlightLogListing(benchmark::State &state)
{
    SwitchOn(0);
    const uint8_t flights[][2] = {{1, 25}, {0, 48}, {2, 3}, {0, 12}, {1, 7}};
    for (const auto &[hours, minutes] : flights) {
        FlightTimers.FlightHours = hours;
        FlightTimers.FlightMinutes = minutes;
        LogFlight();
    }
    PressAll({KeySelect, KeyKnobCw, KeySelect});  // FLIGHT LOG
    PressAll({KeyKnobCw, KeySelect});             // VIEW LOG
    MeasurePasses(state, FlightLogViewScreen);
}

BENCHMARK(BM_PassMainReadoutPage);
BENCHMARK_CAPTURE(BM_PassPressurePage, Vertical, 0);
BENCHMARK_CAPTURE(BM_PassPressurePage, Horizontal, 1);
BENCHMARK(BM_PassMainMenu);
BENCHMARK(BM_PassPressureSetup);
BENCHMARK(BM_PassHobbsTime);
BENCHMARK(BM_PassFlightLogListing);

}  // namespace
