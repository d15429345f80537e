#pragma once

#include <array>
#include <cstdint>

// The proportional font of the vertical bar graph's numbers, five rows high.
// A column byte holds the rows in bits 5 (top) to 1 (bottom). Every glyph is
// followed by one blank column, which is not stored, so a glyph advances by
// its column count plus one. The three codes after "9" carry the signs the
// scale needs: ":" is a plus sign, ";" a minus sign and "<" a blank.
struct TinyGlyph {
    char character;
    uint8_t columnCount;
    uint8_t columns[5];
    // The same columns and the blank one as the text routine puts them, a
    // band of rows from the top: column c in byte c, row k in bit k.
    uint64_t band;
};

constexpr int TinyFontGlyphs = 19;
constexpr int TinyFontHeight = 5;

extern const std::array<TinyGlyph, TinyFontGlyphs> TinyFont;

// The glyph of a character, or nullptr when the font has none.
const TinyGlyph *FindTinyGlyph(char character);
