#include "firmware/graphics/icons.h"
#include "firmware/graphics/text.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/hooks.h"
#include "firmware/state/screens.h"

// START/STOP: starting and stopping a flight by hand, for pilots who have
// flight detection set to MANUAL. The left button does it; any other key goes
// back without changing anything.

namespace {

constexpr uint8_t QuestionIcon = 3;

void StartFlight()
{
    FlightTimers.FlightCounted = 0;
    FlightTimers.InFlight = 1;
    FlightTimers.FlightSeconds = 0;
    FlightTimers.FlightMinutes = 0;
    FlightTimers.FlightHours = 0;
}

// The time stays on the counters, and on the readout page. As a landing
// does, only a flight that reached its first full minute is logged.
void StopFlight()
{
    if (FlightTimers.FlightCounted == 1) {
        LogFlight();
        FlightHook();
    }
    FlightTimers.InFlight = 0;
}

}  // namespace

void FlightStartStopScreen()
{
    const bool flying = FlightTimers.InFlight == 1;
    DrawIcon(QuestionIcon);
    DrawTextCentered(84, 10, flying ? "STOP" : "START", 1, 0);
    DrawTextCentered(84, 30, "FLIGHT", 1, 0);
    DrawText(0, 56, flying ? " STOP " : " START ", 0, 1);

    const KeyEvent key = UiState.PendingKey;
    if (key == KeyLeft) {
        if (flying) {
            StopFlight();
        } else {
            StartFlight();
        }
    }
    if (key >= KeySelect && key <= KeyRight) {
        UiState.CurrentScreen = RunModeScreen;
    }
    UiState.PendingKey = KeyNone;
}
