#pragma once

#include <array>
#include <cstdint>

// The huge numerals of the pressure pages: cells 22 columns wide and 32 rows
// high, 88 bytes each, one entry per character code from 45 ("-") to 57
// ("9"). Within an entry, band p (rows 8p to 8p + 7) is 22 column bytes at
// entry byte p * 22 + c, bit b being row 8p + b. The entries for "-", "."
// and "/" hold a blank cell, a plus and a minus; the drawing routine draws
// its signs with lines, so only the ten digit entries are ever shown.
constexpr int HugeDigitWidth = 22;
constexpr int HugeDigitHeight = 32;
constexpr int HugeDigitBands = HugeDigitHeight / 8;
constexpr int HugeDigitEntrySize = HugeDigitBands * HugeDigitWidth;
constexpr int HugeDigitFirstCode = 45;
constexpr int HugeDigitEntries = 13;
constexpr int HugeDigitFontSize = HugeDigitEntries * HugeDigitEntrySize;

extern const std::array<uint8_t, HugeDigitFontSize> HugeDigitFont;

// Draws digits, spaces, "+", "-" and "." from (x, y), the top-left corner of
// the first cell. A digit, a space or any other character advances 22
// columns, "+" and "-" 14, "." 12; characters other than these draw nothing.
void DrawHugeDigits(uint8_t x, uint8_t y, const char *text);
