/*
 * Returns the instrument's firmware records, alarms, flight log, front-panel Timer1 counters and
 * frame to their starting state.
 */
#include "host/program_start.h"

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"

void ResetToProgramStart()
{
    // Assigning a value-initialised record gives every field its default member initialiser, or
    // zero where it has none.
    Settings = SettingsRecord{};
    Readings = ReadingsRecord{};
    UiState = UiStateRecord{};
    SimulatedInputs = SimulatedInputsRecord{};
    FlightTimers = FlightTimersRecord{};
    AlarmFlags = 0;
    AlarmAcknowledged = 0;
    EraseFlightLog();
    Timer1FlashCounter = 0;
    Timer1SlowCounter = 0;
    ClearFrame();
}
