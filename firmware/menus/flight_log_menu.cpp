#include "firmware/graphics/icons.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/list_screen.h"
#include "firmware/menus/main_menu.h"
#include "firmware/menus/messages.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"

// FLIGHT LOG: the listing of the logged flights, erasing them, and how flights
// are found: started and stopped by hand on the run-mode START/STOP page
// (MANUAL), or detected from the engine speed (DETECT), with the take-off RPM
// shown only while it is used.

namespace {

constexpr uint8_t ExclamationIcon = 5;

// The listing shows the log as it stands, so not while a flight is still to
// be added to it.
void ViewLog()
{
    if (FlightTimers.InFlight == 1) {
        UiState.ReturnScreen = FlightLogScreen;
        UiState.CurrentScreen = LogInFlightMessage;
    } else {
        UiState.CursorLine = 0;
        UiState.CurrentScreen = FlightLogViewScreen;
    }
}

void EraseLog()
{
    UiState.CurrentScreen = EraseLogScreen;
}

constexpr ListRow Rows[] = {
    Action("VIEW LOG", ViewLog),
    Action("ERASE LOG", EraseLog),
    Toggle("FLIGHT: ", &Settings.FlightDetect, "MANUAL", "DETECT"),
    Number("RPM T/O: ", &Settings.TakeoffRpm, ShowDecimal, StepByTenAdjust, {100, 19500})
        .ShownWhile(&Settings.FlightDetect),
};

constexpr ListScreen FlightLog{" FLIGHT LOG ", MenuItemFlightLog, Rows};

}  // namespace

void FlightLogScreen()
{
    RunListScreen(FlightLog);
}

// A message of five single-height lines beside the icon, without a title;
// any key goes back, as from every message.
void LogInFlightMessage()
{
    constexpr const char *Lines[] = {"FLIGHT", "LOG CANT", "BE VIEWED", "WHILE IN", "FLIGHT"};
    DrawIcon(ExclamationIcon);
    uint8_t y = 8;
    for (const char *line : Lines) {
        DrawTextCentered(84, y, line, 0, 0);
        y = static_cast<uint8_t>(y + 10);
    }
    LeaveMessageOnKey();
}
