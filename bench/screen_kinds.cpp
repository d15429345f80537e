#include "bench/screen_kinds.h"

#include <cstring>
#include <initializer_list>

#include "bench/image_panel.h"
#include "firmware/measure/settings.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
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
void PressAll(std::initializer_list<KeyEvent> keys)
{
    for (KeyEvent key : keys) {
        UiState.PendingKey = key;
        RunFor(2);
    }
}

// With the RPM display off the run-mode screen is the pressure page, its bar
// standing or lying.
void ReachPressurePage(uint8_t barOrientation)
{
    SwitchOn(CruiseRpm);
    Settings.RpmDisplay = 0;
    Settings.BarOrientation = barOrientation;
    RunFor(1);
}

}  // namespace

const ScreenKind ScreenKinds[7] = {
    {"MainReadoutPage", [] { SwitchOn(CruiseRpm); }, RunModeScreen},
    {"PressurePage/Vertical", [] { ReachPressurePage(0); }, RunModeScreen},
    {"PressurePage/Horizontal", [] { ReachPressurePage(1); }, RunModeScreen},
    {"MainMenu",
     [] {
         SwitchOn(CruiseRpm);
         PressAll({KeySelect, KeyKnobCw, KeyKnobCw, KeyKnobCw});  // HOBBS METER
     },
     MainMenuScreen},
    {"PressureSetup",
     [] {
         SwitchOn(CruiseRpm);
         PressAll({KeySelect, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeySelect});
         PressAll({KeyKnobCw, KeyKnobCw, KeyKnobCw, KeyKnobCw});  // the low alarm's value, mid-list
     },
     PressureSetupScreen},
    {"HobbsTime",
     [] {
         SwitchOn(CruiseRpm);
         PressAll({KeySelect, KeyKnobCw, KeyKnobCw, KeyKnobCw, KeySelect});  // HOBBS METER
         PressAll({KeyKnobCw, KeyKnobCw, KeySelect});                        // SET HOBBS TIME
         PressAll({KeySelect, KeySelect});                                   // on the third digit
     },
     HobbsTimeScreen},
    // The log is viewed on the ground, after a few flights.
    {"FlightLogListing",
     [] {
         SwitchOn(0);
         const uint8_t flights[][2] = {{1, 25}, {0, 48}, {2, 3}, {0, 12}, {1, 7}};
         for (const auto &[hours, minutes] : flights) {
             FlightTimers.FlightHours = hours;
             FlightTimers.FlightMinutes = minutes;
             LogFlight();
         }
         PressAll({KeySelect, KeyKnobCw, KeySelect});  // FLIGHT LOG
         PressAll({KeyKnobCw, KeySelect});             // VIEW LOG
     },
     FlightLogViewScreen},
};

const ScreenKind *FindScreenKind(const char *name)
{
    for (const ScreenKind &kind : ScreenKinds) {
        if (std::strcmp(kind.name, name) == 0) {
            return &kind;
        }
    }
    return nullptr;
}
