#pragma once

#include <array>
#include <cstdint>

// The small font of the splash screen: five column bytes for each code from
// 32 to 130, the leftmost column first; bit 6 of a column is the top row and
// bit 0 the seventh, bit 7 is clear. Codes 124 to 130 are symbols: a degree
// sign, an omega (125 and 127), a small v and three arrows (up, down, both).
// The small-text routine takes its codes as signed bytes and so never reaches
// the arrows.
constexpr uint8_t Font5x7FirstCode = 32;
constexpr uint8_t Font5x7LastCode = 130;
constexpr int Font5x7GlyphWidth = 5;

extern const std::array<uint8_t, (Font5x7LastCode - Font5x7FirstCode + 1) * Font5x7GlyphWidth> Font5x7;
