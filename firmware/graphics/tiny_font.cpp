/*
 * Builds the tiny font at compile time from ASCII art: Pack turns each glyph's rows into column
 * bytes and a band word, and GlyphIndex maps every byte value to a glyph's position so that
 * FindTinyGlyph is one table read. A throw reached during this constant evaluation makes TinyFont
 * or GlyphIndex fail to compile, so an overwide glyph or a repeated character stops the build.
 */
#include "firmware/graphics/tiny_font.h"

#include <cstddef>
#include <string_view>

#include "firmware/graphics/glyph_art.h"

namespace {

// One glyph as ASCII art, '#' set and '.' clear; Pack takes its width from the first row.
struct TinyArt {
    char character;
    std::string_view rows[TinyFontHeight];
};

// Art[g] becomes TinyFont[g], so this order is the font's order; '<' is drawn all blank.
constexpr TinyArt Art[TinyFontGlyphs] = {
    {'0', {"###",
           "#.#",
           "#.#",
           "#.#",
           "###"}},
    {'1', {".#.",
           ".#.",
           ".#.",
           ".#.",
           ".#."}},
    {'2', {"###",
           "..#",
           "###",
           "#..",
           "###"}},
    {'3', {"###",
           "..#",
           "###",
           "..#",
           "###"}},
    {'4', {"#.#",
           "#.#",
           "###",
           "..#",
           "..#"}},
    {'5', {"###",
           "#..",
           "###",
           "..#",
           "###"}},
    {'6', {"###",
           "#..",
           "###",
           "#.#",
           "###"}},
    {'7', {"###",
           "..#",
           "..#",
           "..#",
           "..#"}},
    {'8', {"###",
           "#.#",
           "###",
           "#.#",
           "###"}},
    {'9', {"###",
           "#.#",
           "###",
           "..#",
           "..#"}},
    {':', {"...",
           ".#.",
           "###",
           ".#.",
           "..."}},
    {';', {"...",
           "...",
           "###",
           "...",
           "..."}},
    {'<', {"...",
           "...",
           "...",
           "...",
           "..."}},
    {'.', {"...",
           "...",
           "...",
           "...",
           ".#."}},
    {'t', {".#.",
           "###",
           ".#.",
           ".#.",
           ".##"}},
    {'K', {"#..#",
           "#.#.",
           "##..",
           "#.#.",
           "#..#"}},
    {'N', {"#..#",
           "##.#",
           "####",
           "#.##",
           "#..#"}},
    {'M', {"#...#",
           "##.##",
           "#.#.#",
           "#...#",
           "#...#"}},
    {'m', {".....",
           ".....",
           "#####",
           "#.#.#",
           "#.#.#"}},
};

constexpr std::array<TinyGlyph, TinyFontGlyphs> Pack()
{
    std::array<TinyGlyph, TinyFontGlyphs> glyphs{};
    for (int g = 0; g < TinyFontGlyphs; ++g) {
        const TinyArt &art = Art[g];
        const int width = static_cast<int>(art.rows[0].size());
        // No more than five columns fit a glyph's columns array.
        if (width > 5) {
            throw "tiny font: a glyph is wider than five columns";
        }
        glyph_art::CheckArt(art.rows, TinyFontHeight, width);
        glyphs[g].character = art.character;
        glyphs[g].columnCount = static_cast<uint8_t>(width);
        for (int c = 0; c < width; ++c) {
            // The two packings differ only in their last two arguments; each band byte is shifted
            // to byte c, so the bytes from the width on stay zero and the blank column after the
            // glyph stays clear.
            glyphs[g].columns[c] = glyph_art::PackColumn(art.rows, TinyFontHeight, c, 0, TinyFontHeight, 5, -1);
            glyphs[g].band |= uint64_t{glyph_art::PackColumn(art.rows, TinyFontHeight, c, 0, TinyFontHeight, 0, 1)}
                              << (8 * c);
        }
    }
    return glyphs;
}

}  // namespace

constexpr std::array<TinyGlyph, TinyFontGlyphs> TinyFont = Pack();

namespace {

// Where each character's glyph lies in the font, -1 where it has none: the
// scale's labels look a glyph up for every character on every pass.
constexpr auto GlyphIndex = [] {
    // One entry per byte value; int8_t holds any of the 19 positions.
    std::array<int8_t, 256> index{};
    index.fill(-1);
    for (int g = 0; g < TinyFontGlyphs; ++g) {
        int8_t &entry = index[static_cast<uint8_t>(TinyFont[g].character)];
        // Every entry starts at -1, so one already set means a second glyph for that character.
        if (entry >= 0) {
            throw "tiny font: two glyphs for one character";
        }
        entry = static_cast<int8_t>(g);
    }
    return index;
}();

}  // namespace

const TinyGlyph *FindTinyGlyph(char character)
{
    // Indexed as an unsigned byte, so a character above 127 stays inside the table even where char
    // is signed.
    const int g = GlyphIndex[static_cast<uint8_t>(character)];
    return g < 0 ? nullptr : &TinyFont[static_cast<std::size_t>(g)];
}
