/*
 * Draws the MAX VALUES page and consumes the pending key in the same pass. The left button calls
 * ResetExtremes and stays on the page. Select, either knob turn and the right button go back to
 * RunModeScreen. Every key is cleared, whatever it was. With the RPM display on, the RPM row is
 * drawn and the pressure row moves down from row 24 to row 34.
 */
#include <cstdio>

#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/pressure_text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/screens.h"

// MAX VALUES: the highest RPM and pressure since the last reset, with RESET
// over the left button. Its keys acknowledge no alarm.

namespace {

void DrawRpmRow()
{
    TextBuffer text;
    DrawText(0, 15, "RPM:", 0, 0);
    // The maximum fills five places. With percent off it stands alone at column 57; otherwise it
    // moves left to 31 and its percentage of RpmSpan follows at 78.
    std::snprintf(text, sizeof text, "%5u", Readings.RpmMax);
    if (Settings.RpmPercent != 1) {
        DrawText(57, 15, text, 1, 0);
        return;
    }
    DrawText(31, 15, text, 1, 0);
    // Example: RpmMax 4500 with RpmSpan 6000 gives 4500 * 100.0 / 6000 = 75.0, printed as "
    // 75.0%".
    std::snprintf(text, sizeof text, "%5.1f%%", Readings.RpmMax * 100.0 / Settings.RpmSpan);
    DrawText(78, 15, text, 1, 0);
}

// The two long unit names are folded over two lines beside the value.
void DrawUnit(uint8_t centre, uint8_t y)
{
    const PressureCaption caption = PressureUnitCaption();
    // An empty lower line marks a one-line unit name, drawn on the row itself; a two-line name
    // straddles the row, one pixel above it and seven below.
    if (caption.lower[0] == '\0') {
        DrawTextCentered(centre, y, caption.upper, 0, 0);
        return;
    }
    DrawTextCentered(centre, static_cast<uint8_t>(y - 1), caption.upper, 0, 0);
    DrawTextCentered(centre, static_cast<uint8_t>(y + 7), caption.lower, 0, 0);
}

void DrawPressureRow(uint8_t y)
{
    // Only when the percentage shares the RPM row does the pressure row shift ten columns left:
    // the value goes to 55 and the unit centre to 102, instead of 65 and 112.
    const uint8_t base = Settings.RpmDisplay == 1 && Settings.RpmPercent == 1 ? 37 : 47;
    TextBuffer text;
    DrawText(0, y, "PRESS:", 0, 0);
    FormatPressureFixed(text, Readings.PressureMax);
    DrawText(static_cast<uint8_t>(base + 18), y, text, 1, 0);
    DrawUnit(static_cast<uint8_t>(base + 65), y);
}

}  // namespace

void MaxValuesScreen()
{
    DrawScreenTitle(" MAX VALUES ");
    if (Settings.RpmDisplay == 1) {
        DrawRpmRow();
        DrawPressureRow(34);
    } else {
        DrawPressureRow(24);
    }
    DrawText(0, 56, " RESET ", 0, 1);

    // The key is cleared at the end in every case, so no press carries over to the screen chosen
    // here.
    const KeyEvent key = UiState.PendingKey;
    if (key == KeyLeft) {
        ResetExtremes();
    } else if (key >= KeySelect && key <= KeyRight) {
        UiState.CurrentScreen = RunModeScreen;
    }
    UiState.PendingKey = KeyNone;
}
