#include "firmware/menus/flight_log_listing.h"

#include <iterator>

#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/graphics/text_writer.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/menu_drawing.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/screens.h"

// The flight log listing: the 24 entries on four pages, page 0 under the
// DONE row. Not a setup list: CursorLine is the page shown, the knob and the
// buttons turn the pages without wrapping, and select leaves only from the
// page that shows DONE.

namespace {

struct Page {
    uint8_t First;  // entry of the page's first line
    uint8_t Count;
    uint8_t Top;    // row of the first line
};

constexpr Page Pages[] = {
    {0, 6, 16},
    {6, 7, 8},
    {13, 7, 8},
    {20, 4, 8},
};
constexpr uint8_t LastPage = std::size(Pages) - 1;

}  // namespace

void DrawFlightLogLine(uint8_t entry, uint8_t top, uint8_t first)
{
    if (entry >= FlightLogEntries) {
        return;
    }
    // The time's separator follows the Hobbs meter's: decimal or minutes.
    const int number = entry + 1;
    const int hours = FlightLogHours[entry];
    const int minutes = FlightLogMinutes[entry];
    TextBuffer line;
    TextWriter writer(line);
    writer.Number(number).Text(": ");
    if (hours > 99) {
        writer.Text("-----");
    } else {
        writer.Number(hours, 2, '0').Char(Settings.HobbsFraction == 1 ? '.' : ':').Number(minutes, 2, '0');
    }
    DrawClippedText(0, static_cast<uint8_t>(top + 8 * (entry - first)), line, 0);
}

void FlightLogViewScreen()
{
    DrawScreenTitle(" FLIGHT LOG ");
    const uint8_t shown = UiState.CursorLine;
    if (shown == 0) {
        DrawTextCentered(64, 8, "*** DONE ***", 0, 1);
    }
    if (shown <= LastPage) {
        const Page &page = Pages[shown];
        for (uint8_t entry = page.First; entry < page.First + page.Count; ++entry) {
            DrawFlightLogLine(entry, page.Top, page.First);
        }
    }

    const KeyEvent key = UiState.PendingKey;
    if (key == KeyNone) {
        return;
    }
    if (key == KeySelect && shown == 0) {
        UiState.CursorLine = 1;  // VIEW LOG
        UiState.Editing = 0;
        UiState.CurrentScreen = FlightLogScreen;
    } else if ((key == KeyKnobCw || key == KeyRight) && shown < LastPage) {
        ++UiState.CursorLine;
    } else if ((key == KeyKnobCcw || key == KeyLeft) && shown > 0) {
        --UiState.CursorLine;
    }
    UiState.PendingKey = KeyNone;
}
