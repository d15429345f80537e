#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Glyphs, digits and icons are drawn in the source as rows of '#' (dark) and
// '.' (clear) so a reviewer can see them; these compile-time helpers pack such
// rows into the column bytes the drawing routines read. A malformed picture
// (a row of the wrong width, a stray character) fails to compile wherever the
// packing is constant-evaluated, because the throw cannot be evaluated there.

namespace glyph_art {

// Checks that every row has the given width and holds only '#' and '.'.
constexpr bool CheckArt(const std::string_view *rows, int rowCount, int width)
{
    for (int r = 0; r < rowCount; ++r) {
        if (static_cast<int>(rows[r].size()) != width) {
            throw "glyph art: a row has the wrong width";
        }
        for (char c : rows[r]) {
            if (c != '#' && c != '.') {
                throw "glyph art: only '#' and '.' may be used";
            }
        }
    }
    return true;
}

// Packs one column of a picture into a byte: row firstRow + i of the picture
// becomes bit topBit + i * bitStep, for i from 0 to rowCount - 1. Rows of
// the picture at or past pictureRows count as clear.
constexpr uint8_t PackColumn(const std::string_view *rows, int pictureRows, int column, int firstRow, int rowCount,
                             int topBit, int bitStep)
{
    unsigned byte = 0;
    for (int i = 0; i < rowCount; ++i) {
        const int row = firstRow + i;
        if (row < pictureRows && rows[row][static_cast<size_t>(column)] == '#') {
            byte |= 1u << (topBit + i * bitStep);
        }
    }
    return static_cast<uint8_t>(byte);
}

// Packs a font drawn as one block of rows per glyph, each Width columns wide,
// into its table: Width column bytes a glyph, leftmost column first, row i of
// a block becoming bit topBit + i * bitStep. The table's size follows from the
// art, so a glyph too many or too few fails to compile where it is assigned.
template <size_t Width, size_t Count, size_t Height>
constexpr std::array<uint8_t, Count * Width> PackGlyphs(const std::string_view (&art)[Count][Height], int topBit,
                                                        int bitStep)
{
    std::array<uint8_t, Count * Width> bytes{};
    for (size_t g = 0; g < Count; ++g) {
        CheckArt(art[g], static_cast<int>(Height), static_cast<int>(Width));
        for (size_t c = 0; c < Width; ++c) {
            bytes[g * Width + c] = PackColumn(art[g], static_cast<int>(Height), static_cast<int>(c), 0,
                                              static_cast<int>(Height), topBit, bitStep);
        }
    }
    return bytes;
}

}  // namespace glyph_art
