#pragma once

#include <cstdint>

// The look shared by the setup screens: list rows with their selection and
// edit highlighting, and the main menu's scroll bar. Their titles are drawn
// by DrawScreenTitle (firmware/graphics/screen_title.h).

// Seven list rows fit under the title band, screen rows 0 to 6 at y 8 to 56.
constexpr uint8_t ListVisibleRows = 7;

// How far a list is moved up so that the cursor row stays on the bottom
// screen row: CursorLine - 6 from CursorLine 7 on, otherwise 0.
uint8_t ListScroll();

// A track on column 125 from row 8 down, and a thumb over columns 123 to 127
// for the cursor among rowCount rows. A rowCount of 0 draws the track only.
void DrawScrollBar(uint8_t cursor, uint8_t rowCount);

// Single-height text, left out when y falls in the title band (0 to 7): the
// row scrolled just above the list lands there.
void DrawClippedText(uint8_t x, uint8_t y, const char *text, uint8_t inverse);

// One list row at y = 8 x screenRow + 8 (in 8 bits): the label at column 0
// and the value right after it at valueX + 8 x the label's length. On the
// cursor's screen row the value is inverse, and so is the label unless a value
// is being edited. Rows above the list land in the title band or wrap far
// below the frame, rows below it past row 63; neither leaves a pixel.
void DrawMenuRow(uint8_t valueX, uint8_t screenRow, const char *label, const char *value);
