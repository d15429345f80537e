#pragma once

#include "firmware/state/ui_state.h"

// Every screen of the instrument, listed once. The list gives the handlers'
// declarations and the names that tools print and accept.
#define QVX7_SCREENS(X) \
    X(RunModeScreen) \
    X(MaxValuesScreen) \
    X(FlightStartStopScreen) \
    X(MainMenuScreen) \
    X(FlightLogScreen) \
    X(FlightLogViewScreen) \
    X(EraseLogScreen) \
    X(LogInFlightMessage) \
    X(DisplaySetupScreen) \
    X(ContrastScreen) \
    X(HobbsMeterScreen) \
    X(HobbsCodeScreen) \
    X(HobbsTimeScreen) \
    X(MaintenanceTimeScreen) \
    X(CurrentCodeScreen) \
    X(NewCodeScreen) \
    X(ConfirmCodeScreen) \
    X(IncorrectCodeMessage) \
    X(CodeChangedMessage) \
    X(RpmSetupScreen) \
    X(PressureSetupScreen) \
    X(TemperatureSetupScreen) \
    X(AdcValuesScreen) \
    X(CalibrateScreen) \
    X(DoneMessage)

#define QVX7_DECLARE_SCREEN(name) void name();
QVX7_SCREENS(QVX7_DECLARE_SCREEN)
#undef QVX7_DECLARE_SCREEN

// The routine name of a screen, or "none" for a null handler and "unknown"
// for one that is not in the list.
const char *ScreenName(ScreenHandler screen);

// The screen of that routine name, or nullptr.
ScreenHandler ScreenByName(const char *name);
