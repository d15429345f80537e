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

void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PixelMode mode)
{
    // 64-bit differences keep the walk defined for any pair of 32-bit ends.
    const int64_t dx = std::llabs(int64_t{x1} - x0);
    const int64_t dy = std::llabs(int64_t{y1} - y0);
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

void FillRect(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, PixelMode mode)
{
    // Each column is a vertical line between the two rows, which never wraps:
    // rows from 64 on are all outside the frame.
    const uint8_t top = std::min(y0, y1);
    const uint8_t bottom = std::min<uint8_t>(std::max(y0, y1), LcdHeight - 1);
    if (top > bottom) {
        return;
    }
    const uint64_t rows = ~uint64_t{0} >> (63 - (bottom - top));
    // Counted in a wider type so that a right column of 255 ends the walk
    // instead of wrapping it round to 0.
    for (unsigned x = x0; x <= x1 && x < LcdWidth; ++x) {
        PutColumn(static_cast<uint8_t>(x), top, rows, rows, mode, mode);
    }
}
