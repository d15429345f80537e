#pragma once

#include "firmware/graphics/framebuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// What the big and the huge numerals have in common: digits stored as bands
// of column bytes, and signs drawn with lines. Both only ever set pixels, and
// all their coordinates are counted in 8 bits, so a cell that runs past
// column 255 carries on at column 0 like any text.

// Sets the dark pixels of one glyph: band p of column c is the byte
// glyph[p * bandStride + c], bit b being row 8p + b of the cell. The bands
// are drawn as they are stored, eight columns at a time; a band whose width
// is not a multiple of eight ends with eight columns that overlap the ones
// before, which setting pixels twice cannot tell apart. Every numeral is
// wider than eight columns.
inline void DrawBandedGlyph(uint8_t x, uint8_t y, const uint8_t *glyph, int width, int bands, int bandStride)
{
    for (int p = 0; p < bands; ++p) {
        const uint8_t *band = glyph + p * bandStride;
        for (int c = 0; c < width; c += 8) {
            const int first = std::min(c, width - 8);
            uint64_t lit;
            std::memcpy(&lit, band + first, sizeof lit);
            PutBand(static_cast<uint8_t>(x + first), static_cast<uint8_t>(y + 8 * p), BandColumns(8), lit, PixelSet,
                    PixelLeave);
        }
    }
}

// One straight stroke of a sign, from (x0, y0) to (x1, y1) within its cell.
struct SignStroke {
    uint8_t x0, y0, x1, y1;
};

template <std::size_t Count>
void DrawSign(uint8_t x, uint8_t y, const SignStroke (&strokes)[Count])
{
    for (const SignStroke &s : strokes) {
        DrawLine(x + s.x0, y + s.y0, x + s.x1, y + s.y1, PixelSet);
    }
}
