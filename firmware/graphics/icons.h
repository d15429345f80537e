#pragma once

#include <array>
#include <cstdint>

// The sixteen 32 x 32 icons, eight to a table. Each table is a picture in the
// frame buffer's own layout (8 pages of 128 column bytes, bit 0 the top row
// of a page) holding four icons across and two down: icon k of a table sits
// in pages 0 to 3 when k < 4 and pages 4 to 7 otherwise, columns
// 32 * (k % 4) to 32 * (k % 4) + 31. Icons 0 to 7 are those of IconTableA,
// icons 8 to 15 those of IconTableB.
constexpr int IconSize = 32;
constexpr int IconCount = 16;
constexpr int IconTableSize = 1024;

extern const std::array<uint8_t, IconTableSize> IconTableA;
extern const std::array<uint8_t, IconTableSize> IconTableB;

// Copies icon `index` into the frame buffer at columns 10 to 41, rows 16 to
// 47 (icon 3 at rows 8 to 39), replacing every pixel of the square. An index
// of 16 or more draws nothing.
void DrawIcon(uint8_t index);
