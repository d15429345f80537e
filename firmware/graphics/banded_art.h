#pragma once

#include "firmware/graphics/glyph_art.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The large numerals and the icons are stored as bands of column bytes, the
// way the display itself is: band p of a picture holds its rows 8p to 8p + 7,
// one byte per column, bit b being row 8p + b. PackBands writes a picture
// drawn as '#'/'.' rows into such a table at compile time; where the bands of
// one picture lie is the caller's table layout, given as the index of the
// first column of band 0 and the distance from one band to the next.

namespace glyph_art {

// Writes `bands` bands of a picture `width` columns wide. The picture may be
// shorter than the bands (the rows below it stay clear) but not taller, and
// rows == nullptr with rowCount 0 stands for a blank picture. columnShift
// moves the picture that many columns to the right; it may only push clear
// columns out of the cell, so a moved picture never loses any of itself.
template <std::size_t TableSize>
constexpr void PackBands(std::array<uint8_t, TableSize> &table, std::size_t firstColumn, std::size_t bandStride,
                         int bands, const std::string_view *rows, int rowCount, int width, int columnShift = 0)
{
    CheckArt(rows, rowCount, width);
    if (rowCount > bands * 8) {
        throw "glyph art: the picture is taller than its bands";
    }
    for (int r = 0; r < rowCount; ++r) {
        if (rows[r].find('#', static_cast<std::size_t>(width - columnShift)) != std::string_view::npos) {
            throw "glyph art: moving the picture would cut off part of it";
        }
    }
    for (int p = 0; p < bands; ++p) {
        for (int c = 0; c < width; ++c) {
            const int source = c - columnShift;
            // Out-of-range indexes are not constant expressions, so a table
            // too small for its layout fails to compile here.
            table[firstColumn + static_cast<std::size_t>(p) * bandStride + static_cast<std::size_t>(c)] =
                source < 0 ? 0 : PackColumn(rows, rowCount, source, 8 * p, 8, 0, 1);
        }
    }
}

}  // namespace glyph_art
