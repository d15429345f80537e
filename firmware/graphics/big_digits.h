#pragma once

#include <array>
#include <cstdint>

// The big numerals of the main readout page: the ten digits in cells 18
// columns wide and 24 rows high, kept in three bands of eight rows. The
// column byte of digit k, band p, column c is BigDigitFont[p * 180 + k * 18 + c];
// bit b of it is row 8p + b of the cell, bit 0 the top.
constexpr int BigDigitWidth = 18;
constexpr int BigDigitHeight = 24;
constexpr int BigDigitBands = BigDigitHeight / 8;
constexpr int BigDigitBandSize = 10 * BigDigitWidth;
constexpr int BigDigitFontSize = BigDigitBands * BigDigitBandSize;

extern const std::array<uint8_t, BigDigitFontSize> BigDigitFont;

// Draws digits, spaces, "-" and "." from (x, y), the top-left corner of the
// first cell. A digit, a space, a "-" or any other character advances 18
// columns, a "." only 12; characters other than these draw nothing.
void DrawBigDigits(uint8_t x, uint8_t y, const char *text);
