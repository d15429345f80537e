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
// that the column writes fold into plain byte operations.
template <PixelMode GlyphMode, PixelMode GroundMode>
void DrawTextAs(uint8_t x, uint8_t y, const char *text, bool tall)
{
    const uint64_t rows = tall ? 0xFFFF : 0xFF;
    for (; *text != '\0'; ++text) {
        const uint8_t code = static_cast<uint8_t>(*text);
        if (code < Font8x8FirstCode || code > Font8x8LastCode) {
            x += Font8x8CellWidth;
            continue;
        }
        const uint8_t *glyph = &Font8x8[(code - Font8x8FirstCode) * Font8x8CellWidth];
        // A plain-height glyph wholly inside the frame is one band; one that
        // is tall, or that runs off the frame or wraps, goes column by column.
        static_assert(Font8x8CellWidth == 8, "a glyph is one band of eight columns");
        if (!tall && x <= LcdWidth - Font8x8CellWidth && y < LcdHeight) {
            uint64_t band;
            std::memcpy(&band, glyph, sizeof band);
            PutBand(x, y, band, GlyphMode, GroundMode);
            x += Font8x8CellWidth;
            continue;
        }
        for (int column = 0; column < Font8x8CellWidth; ++column, ++x) {
            const uint64_t lit = tall ? DoubledRows[glyph[column]] : glyph[column];
            PutColumn(x, y, rows, lit, GlyphMode, GroundMode);
        }
    }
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
    const bool inverted = inverse != 0;
    for (; *text != '\0'; ++text) {
        const TinyGlyph *glyph = FindTinyGlyph(*text);
        if (glyph == nullptr) {
            x += TinyMissingAdvance;
            continue;
        }
        // The stored columns and the blank one after them. Bit 5 lies in
        // row y - 1, bit 1 in row y + 3: counted from row y - 1, row k is
        // bit 5 - k.
        for (uint8_t column = 0; column <= glyph->columnCount; ++column, ++x) {
            const uint8_t bits = column < glyph->columnCount ? glyph->columns[column] : 0;
            uint64_t lit = 0;
            for (unsigned k = 0; k < TinyFontHeight; ++k) {
                lit |= uint64_t{(bits >> (5 - k)) & 1u} << k;
            }
            PutColumn(x, static_cast<uint8_t>(y - 1), 0x1F, lit, inverted ? PixelClear : PixelSet,
                      inverted ? PixelSet : PixelClear);
        }
    }
}
