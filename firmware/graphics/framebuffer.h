#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// The 128 x 64 display image: 8 pages of 128 column bytes. Pixel (x, y) is
// bit (y % 8) of byte (y / 8) * 128 + x, bit 0 the top row of its page; a set
// bit is a dark pixel. The icon tables share this layout byte for byte.
constexpr int LcdWidth = 128;
constexpr int LcdHeight = 64;
constexpr int LcdPages = LcdHeight / 8;
constexpr int FrameBufferSize = LcdWidth * LcdPages;

extern uint8_t FrameBuffer[FrameBufferSize];

// Row masks of a page byte; the glyph routines test glyph bits through it too.
extern const uint8_t PixelMask[8];

using PixelMode = uint8_t;
constexpr PixelMode PixelClear = 0;
constexpr PixelMode PixelSet = 1;
constexpr PixelMode PixelInvert = 2;  // any higher code leaves pixels alone
constexpr PixelMode PixelLeave = 3;

void ClearFrame();
bool GetPixel(uint8_t x, uint8_t y);
void PutPixel(uint8_t x, uint8_t y, PixelMode mode);

// A column of up to 64 rows in one go, as PutPixel would do it row by row:
// bit k of `rows` stands for the pixel (x, y + k), the row counted in 8 bits,
// and that pixel takes `litMode` where bit k of `lit` is set and
// `unlitMode` where it is clear. Whatever runs off the frame or wraps is
// drawn through it so that a column costs a few byte operations instead of a
// call per pixel; it is inline so that modes known where it is called fold
// away.
inline void PutColumn(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode, PixelMode unlitMode);

// PutColumn from a row past the frame: only the rows that wrap past 255
// come back into it, from row 0.
void PutColumnWrapped(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode, PixelMode unlitMode);

// Eight columns side by side, x to x + 7 (counted in 8 bits), in one go, as
// PutColumn would draw each: byte k of `rows` and of `lit` (from the lowest)
// are the `rows` and `lit` of column x + k, over the eight rows y to y + 7.
// A glyph of the 8 x 8 font is one band, a digit's band of 22 columns three,
// so text costs a few word operations a character. A band wholly inside the
// frame's columns and starting on one of its rows is drawn word by word;
// any other goes column by column.
inline void PutBand(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode, PixelMode unlitMode);

// PutBand column by column, wherever the band lies.
void PutBandByColumns(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode, PixelMode unlitMode);

// The low `count` bytes of a band word (count 1 to 8) all set: the rows of
// that many whole columns.
constexpr uint64_t BandColumns(int count)
{
    return ~uint64_t{0} >> (8 * (8 - count));
}

// Coordinates are reduced to their low 8 bits point by point, so a negative
// coordinate lands on 128..255 and is lost outside the frame.
void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PixelMode mode);
void DrawRect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, PixelMode mode);
void FillRect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, PixelMode mode);

inline void PutColumn(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode, PixelMode unlitMode)
{
    if (x >= LcdWidth) {
        return;
    }
    if (y >= LcdHeight) {
        PutColumnWrapped(x, y, rows, lit, litMode, unlitMode);
        return;
    }
    // From a row inside the frame no row wraps; the shift drops the rows
    // below the frame. Each mode becomes the mask of the rows it acts on.
    const uint64_t litRows = (rows & lit) << y;
    const uint64_t groundRows = (rows & ~lit) << y;
    const auto rowsIn = [=](PixelMode mode) {
        return (litMode == mode ? litRows : 0) | (unlitMode == mode ? groundRows : 0);
    };
    const uint64_t set = rowsIn(PixelSet);
    const uint64_t clear = rowsIn(PixelClear);
    const uint64_t flip = rowsIn(PixelInvert);
    const int lastPage = std::min<int>(y + std::bit_width(rows) - 1, LcdHeight - 1) / 8;
    for (int page = y / 8; page <= lastPage; ++page) {
        const int shift = 8 * page;
        uint8_t &cell = FrameBuffer[page * LcdWidth + x];
        cell = static_cast<uint8_t>(((cell & ~(clear >> shift)) | (set >> shift)) ^ (flip >> shift));
    }
}

[[gnu::always_inline]] inline void PutBand(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode,
                                           PixelMode unlitMode)
{
    static_assert(std::endian::native == std::endian::little, "byte k of a band is the k-th byte in memory");
    if (x > LcdWidth - 8 || y >= LcdHeight) {
        // Columns or rows that all lie past the frame are lost at once (lists
        // draw their rows below the screen every pass); only a band that
        // runs past 255 comes back into the frame.
        constexpr int LastWholeBand = 256 - 8;
        if ((x < LcdWidth || x > LastWholeBand) && (y < LcdHeight || y > LastWholeBand)) {
            PutBandByColumns(x, y, rows, lit, litMode, unlitMode);
        }
        return;
    }
    // The eight bytes of a page from column x, as one word; `litRows` and
    // `groundRows` mark, byte by byte, the rows the glyph and its ground cover.
    const auto putPage = [=](int page, uint64_t litRows, uint64_t groundRows) {
        const auto rowsIn = [=](PixelMode mode) {
            return (litMode == mode ? litRows : 0) | (unlitMode == mode ? groundRows : 0);
        };
        uint8_t *cells = &FrameBuffer[page * LcdWidth + x];
        uint64_t word;
        std::memcpy(&word, cells, sizeof word);
        word = ((word & ~rowsIn(PixelClear)) | rowsIn(PixelSet)) ^ rowsIn(PixelInvert);
        std::memcpy(cells, &word, sizeof word);
    };
    // Each byte's rows move down by `shift`: what stays within the byte lands
    // in the band's first page, what moves out of it in the next. Shifting
    // the whole word carries bits into the neighbouring byte; the masks drop
    // them.
    constexpr uint64_t EveryByte = 0x0101010101010101u;
    const unsigned shift = y % 8;
    const int page = y / 8;
    lit &= rows;
    const uint64_t stays = EveryByte * ((0xFFu << shift) & 0xFFu);
    const uint64_t rowsStay = (rows << shift) & stays;
    const uint64_t litStays = (lit << shift) & stays;
    putPage(page, litStays, rowsStay & ~litStays);
    if (shift != 0 && page + 1 < LcdPages) {
        const uint64_t movesOn = EveryByte * (0xFFu >> (8 - shift));
        const uint64_t rowsMoveOn = (rows >> (8 - shift)) & movesOn;
        const uint64_t litMovesOn = (lit >> (8 - shift)) & movesOn;
        putPage(page + 1, litMovesOn, rowsMoveOn & ~litMovesOn);
    }
}
