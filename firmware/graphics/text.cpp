#include "firmware/graphics/text.h"

#include <array>
#include <cstring>

#include "firmware/graphics/font5x7.h"
#include "firmware/graphics/font8x8.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/tiny_font.h"

namespace {

constexpr uint8_t SmallCellWidth = Font5x7GlyphWidth + 1;  // a blank column after each glyph
constexpr uint8_t SmallCellRows = 8;
constexpr uint8_t TinyMissingAdvance = 4;  // as wide as a digit

// Each row of a column byte twice over, for double height: bit r of the
// byte becomes bits 2r and 2r + 1.
constexpr auto DoubledRows = [] {
    std::array<uint16_t, 256> doubled{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned r = 0; r < 8; ++r) {
            if ((byte >> r & 1) != 0) {
                doubled[byte] = static_cast<uint16_t>(doubled[byte] | 3u << (2 * r));
            }
        }
    }
    return doubled;
}();

// The length as the centring sees it: a byte.
uint8_t TextLength(const char *text)
{
    return static_cast<uint8_t>(std::strlen(text));
}

// The 8 x 8 font with the modes of its glyph and ground pixels fixed, so
// that the band writes fold into plain word operations.
template <PixelMode GlyphMode, PixelMode GroundMode>
void DrawTextAs(uint8_t x, uint8_t y, const char *text, bool tall)
{
    static_assert(Font8x8CellWidth == 8, "a glyph is one band of eight columns");
    constexpr uint64_t WholeBand = BandColumns(8);
    for (; *text != '\0'; ++text, x += Font8x8CellWidth) {
        const uint8_t code = static_cast<uint8_t>(*text);
        if (code < Font8x8FirstCode || code > Font8x8LastCode) {
            continue;
        }
        const uint8_t *glyph = &Font8x8[(code - Font8x8FirstCode) * Font8x8CellWidth];
        if (!tall) {
            uint64_t band;
            std::memcpy(&band, glyph, sizeof band);
            PutBand(x, y, WholeBand, band, GlyphMode, GroundMode);
            continue;
        }
        // At double height the glyph's upper four rows fill one band and its
        // lower four the band beneath.
        uint64_t upper = 0;
        uint64_t lower = 0;
        for (int column = 0; column < Font8x8CellWidth; ++column) {
            const uint16_t doubled = DoubledRows[glyph[column]];
            upper |= uint64_t{doubled & 0xFFu} << (8 * column);
            lower |= uint64_t{static_cast<uint8_t>(doubled >> 8)} << (8 * column);
        }
        PutBand(x, y, WholeBand, upper, GlyphMode, GroundMode);
        PutBand(x, static_cast<uint8_t>(y + 8), WholeBand, lower, GlyphMode, GroundMode);
    }
}

template <PixelMode GlyphMode, PixelMode GroundMode>
void DrawTinyTextAs(uint8_t x, uint8_t y, const char *text)
{
    // The cells follow one another in bands of eight columns over the rows
    // y - 1 to y + 3; a cell that does not fit ends one band and begins the
    // next. A character the font lacks leaves a gap, so it ends the band.
    constexpr uint64_t CellRows = 0x1F1F1F1F1F1F1F1Fu;
    const auto top = static_cast<uint8_t>(y - 1);
    uint8_t bandX = x;
    uint64_t lit = 0;
    int columns = 0;  // in the band so far
    const auto putBand = [&] {
        if (columns > 0) {
            PutBand(bandX, top, BandColumns(columns) & CellRows, lit, GlyphMode, GroundMode);
        }
        lit = 0;
        columns = 0;
    };
    for (; *text != '\0'; ++text) {
        const TinyGlyph *glyph = FindTinyGlyph(*text);
        if (glyph == nullptr) {
            putBand();
            x += TinyMissingAdvance;
            continue;
        }
        const int width = glyph->columnCount + 1;
        const uint64_t cell = glyph->band;
        if (columns == 0) {
            bandX = x;
        }
        lit |= cell << (8 * columns);  // what does not fit falls off the word
        if (columns + width < 8) {
            columns += width;
        } else {
            const int fitted = 8 - columns;
            columns = 8;
            putBand();
            if (fitted < width) {
                bandX = static_cast<uint8_t>(x + fitted);
                lit = cell >> (8 * fitted);
                columns = width - fitted;
            }
        }
        x += width;
    }
    putBand();
}

}  // namespace

void DrawText(uint8_t x, uint8_t y, const char *text, uint8_t doubleHeight, uint8_t inverse)
{
    // Inverse paints the whole cell; otherwise the background shows through.
    if (inverse == 1) {
        DrawTextAs<PixelClear, PixelSet>(x, y, text, doubleHeight == 1);
    } else {
        DrawTextAs<PixelSet, PixelLeave>(x, y, text, doubleHeight == 1);
    }
}

void DrawTextCentered(uint8_t centreX, uint8_t y, const char *text, uint8_t doubleHeight, uint8_t inverse)
{
    DrawText(static_cast<uint8_t>(centreX - 4 * TextLength(text)), y, text, doubleHeight, inverse);
}

void DrawSmallText(uint8_t x, uint8_t y, const char *text, uint8_t inverseFrom)
{
    bool inverted = false;
    for (uint8_t index = 0; *text != '\0'; ++text, ++index, x += SmallCellWidth) {
        if (index == inverseFrom) {
            inverted = true;
        }
        // Codes are signed here, so everything above 127 falls below the font.
        const int8_t code = static_cast<int8_t>(*text);
        if (code < static_cast<int8_t>(Font5x7FirstCode)) {
            continue;
        }
        const uint8_t *glyph = &Font5x7[(code - Font5x7FirstCode) * Font5x7GlyphWidth];
        for (uint8_t column = 0; column < SmallCellWidth; ++column) {
            const uint8_t bits = column < Font5x7GlyphWidth ? glyph[column] : 0;
            // Bit 7 lies in row y - 1, bit 0 in row y + 6. Inverse sets the
            // ground and leaves the glyph's own pixels as they are.
            for (uint8_t bit = 0; bit < SmallCellRows; ++bit) {
                const bool lit = (bits & PixelMask[bit]) != 0;
                if (lit != inverted) {
                    PutPixel(static_cast<uint8_t>(x + column), static_cast<uint8_t>(y + 6 - bit), PixelSet);
                }
            }
        }
    }
}

void DrawSmallTextCentered(uint8_t centreX, uint8_t y, const char *text, uint8_t inverseFrom)
{
    DrawSmallText(static_cast<uint8_t>(centreX - 3 * TextLength(text)), y, text, inverseFrom);
}

void DrawTinyText(uint8_t x, uint8_t y, const char *text, uint8_t inverse)
{
    // Every pixel of a cell is written, the glyph's and its ground's.
    if (inverse != 0) {
        DrawTinyTextAs<PixelClear, PixelSet>(x, y, text);
    } else {
        DrawTinyTextAs<PixelSet, PixelClear>(x, y, text);
    }
}
