#include "firmware/graphics/icons.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/settings.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/screens.h"

// ERASE LOG asks first: the left button, under " ERASE ", empties the log and
// says DONE; any other key goes back to the list without touching it. Either
// way the list comes back on ERASE LOG.

namespace {

constexpr uint8_t QuestionIcon = 3;
constexpr uint8_t EraseLogRow = 2;

}  // namespace

void EraseLogScreen()
{
    DrawIcon(QuestionIcon);
    DrawTextCentered(85, 3, "ERASE", 1, 0);
    DrawTextCentered(85, 20, "FLIGHT", 1, 0);
    DrawTextCentered(85, 37, "LOG", 1, 0);
    DrawText(0, 56, " ERASE ", 0, 1);

    const KeyEvent key = UiState.PendingKey;
    if (key == KeyLeft) {
        ShortDelay();
        EraseFlightLog();
        UiState.CursorLine = EraseLogRow;
        UiState.ReturnScreen = FlightLogScreen;
        UiState.CurrentScreen = DoneMessage;
    } else if (key >= KeySelect && key <= KeyRight) {
        UiState.CurrentScreen = FlightLogScreen;
    }
    UiState.PendingKey = KeyNone;
}
