#pragma once

#include <cstdint>

// Every text a screen builds is formatted into one of these, so none is
// longer than 31 characters.
constexpr int TextBufferSize = 32;
using TextBuffer = char[TextBufferSize];

// Text in the three fonts, pixel for pixel as PutPixel would draw it. Texts
// are zero-terminated; x and y are bytes and every coordinate sum wraps
// modulo 256, so a text starting at 256 - k loses its first k columns off the
// frame and carries on from column 0. A character a font lacks draws nothing
// and takes the font's usual advance.

// The 8 x 8 font, 8 columns a character. A flag counts only when it is 1.
// Double height doubles the rows (an 8 x 16 cell), not the advance. Inverse
// paints the whole cell: the glyph clear on a dark ground.
void DrawText(uint8_t x, uint8_t y, const char *text, uint8_t doubleHeight, uint8_t inverse);

// DrawText starting at centreX - 4 x length, counted in 8 bits.
void DrawTextCentered(uint8_t centreX, uint8_t y, const char *text, uint8_t doubleHeight, uint8_t inverse);

// The 5 x 7 font, 6 columns a character, glyph rows y to y + 6. From the
// character numbered inverseFrom on (counting from 0; a value past the end
// inverts nothing) each cell becomes a dark bar from row y - 1 to y + 6 with
// the glyph left clear. Codes above 127 are out of reach.
void DrawSmallText(uint8_t x, uint8_t y, const char *text, uint8_t inverseFrom);

// DrawSmallText starting at centreX - 3 x length, counted in 8 bits.
void DrawSmallTextCentered(uint8_t centreX, uint8_t y, const char *text, uint8_t inverseFrom);

// The tiny proportional font, rows y - 1 to y + 3. Every cell is opaque: each
// of its pixels is written, set where the glyph is (clear when inverse is
// not 0) and the other way round elsewhere.
void DrawTinyText(uint8_t x, uint8_t y, const char *text, uint8_t inverse);
