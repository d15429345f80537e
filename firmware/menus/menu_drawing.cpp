/*
 * Draws the rows and scroll bar of the setup lists. ListScroll turns UiState.CursorLine into how
 * far the list is moved up. DrawMenuRow uses it to find the cursor's screen row for highlighting,
 * and drops text in the title band through DrawClippedText.
 */
#include "firmware/menus/menu_drawing.h"

#include <cstring>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "firmware/state/ui_state.h"

namespace {

constexpr uint8_t ListTop = 8;     // y of screen row 0
constexpr uint8_t RowHeight = 8;
constexpr uint8_t CharWidth = 8;

// Screen row of the cursor, 0 to 6.
constexpr uint8_t CursorScreenRow = ListVisibleRows - 1;

}  // namespace

uint8_t ListScroll()
{
    // Holds the cursor on screen row 6: CursorLine 9 gives a scroll of 3.
    return UiState.CursorLine > CursorScreenRow ? static_cast<uint8_t>(UiState.CursorLine - CursorScreenRow) : 0;
}

void DrawScrollBar(uint8_t cursor, uint8_t rowCount)
{
    DrawLine(125, ListTop, 125, LcdHeight - 1, PixelSet);
    if (rowCount == 0) {
        return;
    }
    // Tenths of a pixel per row over the 56 rows of the track.
    const unsigned tenths = 560 / rowCount;
    // The added 80 is ListTop in tenths. With 9 rows, tenths is 62; cursor 2 gives top (124 + 80)
    // / 10 = 20 and bottom 26.
    const unsigned top = (cursor * tenths + 80) / 10;
    const unsigned bottom = top + tenths / 10;
    FillRect(123, static_cast<uint8_t>(top), 127, static_cast<uint8_t>(bottom), PixelSet);
}

void DrawClippedText(uint8_t x, uint8_t y, const char *text, uint8_t inverse)
{
    if (y >= ListTop) {
        DrawText(x, y, text, 0, inverse);
    }
}

void DrawMenuRow(uint8_t valueX, uint8_t screenRow, const char *label, const char *value)
{
    const uint8_t cursorRow = static_cast<uint8_t>(UiState.CursorLine - ListScroll());
    const uint8_t y = static_cast<uint8_t>(RowHeight * screenRow + ListTop);
    const bool selected = screenRow == cursorRow;
    DrawClippedText(0, y, label, selected && UiState.Editing != 1 ? 1 : 0);
    // The value starts right after the label, 8 pixels per label character.
    const uint8_t x = static_cast<uint8_t>(valueX + CharWidth * std::strlen(label));
    DrawClippedText(x, y, value, selected ? 1 : 0);
}
