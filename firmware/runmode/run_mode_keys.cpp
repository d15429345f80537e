/*
 * Acts on the run-mode screen's pending key, using the alarm bits, the readings and UiState as
 * shared state. The key is cleared on every path before returning, so each press acts only once.
 */
#include "firmware/runmode/run_mode_keys.h"

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/screens.h"

namespace {

// Two minutes in the 2-second periods the 100 ms timer counts down.
constexpr uint8_t MagCheckPeriods = 60;

constexpr uint8_t AlarmBits[] = {AlarmPressure, AlarmRpm, AlarmTemperature};

void AcknowledgeNewAlarms()
{
    // One press acknowledges every raised alarm not yet acknowledged. Clearing the key also sends
    // the switch below to its default case, so an acknowledging press does nothing else.
    for (uint8_t bit : AlarmBits) {
        if ((AlarmFlags & bit) != 0 && (AlarmAcknowledged & bit) == 0) {
            AlarmAcknowledged |= bit;
            UiState.PendingKey = KeyNone;
        }
    }
}

}  // namespace

void HandleRunModeKey()
{
    if (UiState.PendingKey == KeyNone) {
        return;
    }
    if (UiState.MagCheckCountdown != 0) {
        UiState.MagCheckCountdown = 0;
        UiState.PendingKey = KeyNone;
        return;
    }
    AcknowledgeNewAlarms();

    const bool rpmShown = Settings.RpmDisplay == 1;
    switch (UiState.PendingKey) {
    case KeySelect:
        UiState.CursorLine = 0;
        UiState.Editing = 0;
        UiState.CurrentScreen = MainMenuScreen;
        break;
    case KeyKnobCw:
    case KeyKnobCcw:
        UiState.CurrentScreen = MaxValuesScreen;
        break;
    case KeyLeft:
        // With automatic flight detection on, the left button does nothing here.
        if (rpmShown && Settings.FlightDetect != 1) {
            UiState.CurrentScreen = FlightStartStopScreen;
        }
        break;
    case KeyRight:
        if (rpmShown) {
            // The RPM at the moment of the press becomes the reference that the check's change is
            // measured from.
            UiState.MagCheckReference = Readings.Rpm;
            UiState.MagCheckCountdown = MagCheckPeriods;
        }
        break;
    default:
        break;
    }
    UiState.PendingKey = KeyNone;
}
