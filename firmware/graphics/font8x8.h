#pragma once

#include <array>
#include <cstdint>

// The font of nearly every screen: one 8 x 8 cell for each code from 32 to
// 138, eight column bytes a glyph, the leftmost column first; bit r of a
// column is row r of the cell, bit 0 the top row. Capitals and digits fill
// rows 0 to 6 and descenders reach row 7; column 7 is blank so that letters
// stand apart. Codes 123 to 126 hold the panel's own symbols in place of
// their ASCII shapes: "{" the up button, "|" the degree sign (so "|C" reads
// as degrees Celsius), "}" the down button and "~" the knob. Codes 127 to 138
// hold a tilde, degrees Celsius and Fahrenheit in one cell, box drawing and a
// second degree sign.
constexpr uint8_t Font8x8FirstCode = 32;
constexpr uint8_t Font8x8LastCode = 138;
constexpr int Font8x8CellWidth = 8;

extern const std::array<uint8_t, (Font8x8LastCode - Font8x8FirstCode + 1) * Font8x8CellWidth> Font8x8;
