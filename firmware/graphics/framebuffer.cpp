#include "firmware/graphics/framebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

uint8_t FrameBuffer[FrameBufferSize];

const uint8_t PixelMask[8] = {1, 2, 4, 8, 16, 32, 64, 128};

void ClearFrame()
{
    std::memset(FrameBuffer, 0, sizeof FrameBuffer);
}

bool GetPixel(uint8_t x, uint8_t y)
{
    if (x >= LcdWidth || y >= LcdHeight) {
        return false;
    }
    return (FrameBuffer[(y / 8) * LcdWidth + x] & PixelMask[y % 8]) != 0;
}

void PutPixel(uint8_t x, uint8_t y, PixelMode mode)
{
    if (x >= LcdWidth || y >= LcdHeight) {
        return;
    }
    uint8_t &cell = FrameBuffer[(y / 8) * LcdWidth + x];
    const uint8_t mask = PixelMask[y % 8];
    switch (mode) {
    case PixelClear:
        cell &= static_cast<uint8_t>(~mask);
        break;
    case PixelSet:
        cell |= mask;
        break;
    case PixelInvert:
        if (GetPixel(x, y)) {
            cell &= static_cast<uint8_t>(~mask);
        } else {
            cell |= mask;
        }
        break;
    default:
        break;
    }
}

void PutColumnWrapped(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode, PixelMode unlitMode)
{
    // Rows y to 255 lie below the frame; only those past 255 come back into
    // it, from row 0. Lists draw their rows below the screen every pass, so
    // these are dropped in one go rather than pixel by pixel.
    const int belowFrame = 256 - y;
    if (belowFrame >= 64) {
        return;
    }
    PutColumn(x, 0, rows >> belowFrame, lit >> belowFrame, litMode, unlitMode);
}

void PutBandByColumns(uint8_t x, uint8_t y, uint64_t rows, uint64_t lit, PixelMode litMode, PixelMode unlitMode)
{
    for (int k = 0; k < 8; ++k) {
        const int shift = 8 * k;
        PutColumn(static_cast<uint8_t>(x + k), y, rows >> shift & 0xFF, lit >> shift & 0xFF, litMode, unlitMode);
    }
}

namespace {

// A line along a row or a column covers a run of coordinates counted in 8
// bits: from `from` on, `length` of them (at most 256), carrying on from 0
// past 255. Each is visited once, so the run is a block one pixel wide.
template <typename Fill>
void FillRun(uint8_t from, int64_t length, Fill fill)
{
    const int last = from + static_cast<int>(length) - 1;
    fill(from, static_cast<uint8_t>(std::min(last, 255)));
    if (last > 255) {
        fill(0, static_cast<uint8_t>(last - 256));
    }
}

}  // namespace

void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PixelMode mode)
{
    // 64-bit differences keep the walk defined for any pair of 32-bit ends.
    const int64_t dx = std::llabs(int64_t{x1} - x0);
    const int64_t dy = std::llabs(int64_t{y1} - y0);

    // A level or upright line gives the same pixels whichever way it is
    // walked. Up to 256 points long it visits none twice, so it is drawn as
    // a block; a longer one comes round to its own pixels again, which
    // matters when it inverts, and takes the walk below.
    if (dy == 0 && dx < 256) {
        const auto row = static_cast<uint8_t>(y0);
        FillRun(static_cast<uint8_t>(std::min(x0, x1)), dx + 1,
                [=](uint8_t left, uint8_t right) { FillRect(left, row, right, row, mode); });
        return;
    }
    if (dx == 0 && dy < 256) {
        const auto column = static_cast<uint8_t>(x0);
        FillRun(static_cast<uint8_t>(std::min(y0, y1)), dy + 1,
                [=](uint8_t top, uint8_t bottom) { FillRect(column, top, column, bottom, mode); });
        return;
    }

    const int32_t stepX = x0 > x1 ? -1 : 1;
    const int32_t stepY = y0 > y1 ? -1 : 1;
    uint32_t x = static_cast<uint32_t>(x0);
    uint32_t y = static_cast<uint32_t>(y0);

    // The longer axis leads; the minor axis steps only on a strictly positive
    // error, which is what makes the chosen pixels depend on the direction.
    const bool xLeads = dx >= dy;
    const int64_t major = xLeads ? dx : dy;
    const int64_t minor = xLeads ? dy : dx;
    int64_t error = 2 * minor - major;
    for (int64_t i = 0; i <= major; ++i) {
        PutPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), mode);
        if (error > 0) {
            if (xLeads) {
                y += static_cast<uint32_t>(stepY);
            } else {
                x += static_cast<uint32_t>(stepX);
            }
            error += 2 * minor - 2 * major;
        } else {
            error += 2 * minor;
        }
        if (xLeads) {
            x += static_cast<uint32_t>(stepX);
        } else {
            y += static_cast<uint32_t>(stepY);
        }
    }
}

void DrawRect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, PixelMode mode)
{
    DrawLine(x0, y0, x0, y1, mode);
    DrawLine(x0, y0, x1, y0, mode);
    DrawLine(x1, y0, x1, y1, mode);
    DrawLine(x0, y1, x1, y1, mode);
}

namespace {

// A mode applied to the rows `rows` of some column bytes, held in a byte or
// a word.
template <typename Cells>
Cells Applied(Cells cells, Cells rows, PixelMode mode)
{
    switch (mode) {
    case PixelClear:
        return cells & ~rows;
    case PixelSet:
        return cells | rows;
    case PixelInvert:
        return cells ^ rows;
    default:
        return cells;
    }
}

// One page of a block: the rows in `rows` of `count` column bytes, eight
// at a time as a word and the rest one by one.
void FillPage(uint8_t *cells, int count, uint8_t rows, PixelMode mode)
{
    const uint64_t wordRows = 0x0101010101010101u * rows;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, cells + i, sizeof word);
        word = Applied(word, wordRows, mode);
        std::memcpy(cells + i, &word, sizeof word);
    }
    for (; i < count; ++i) {
        cells[i] = Applied(cells[i], rows, mode);
    }
}

}  // namespace

void FillRect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, PixelMode mode)
{
    // Each column is a vertical line between the two rows, which never wraps:
    // rows from 64 on are all outside the frame. The columns run from x0 to
    // x1 without wrapping past 255 either. Every pixel is touched once, so
    // the block is drawn a page at a time, whatever the mode.
    const int top = std::min(y0, y1);
    const int bottom = std::min<int>(std::max(y0, y1), LcdHeight - 1);
    const int right = std::min<int>(x1, LcdWidth - 1);
    if (top > bottom || x0 > right) {
        return;
    }
    const uint64_t rows = (~uint64_t{0} >> (63 - (bottom - top))) << top;
    for (int page = top / 8; page <= bottom / 8; ++page) {
        FillPage(&FrameBuffer[page * LcdWidth + x0], right - x0 + 1, static_cast<uint8_t>(rows >> (8 * page)), mode);
    }
}
