#include "firmware/graphics/clipped_drawing.h"

#include <algorithm>

#include "firmware/graphics/text.h"

void FillClipped(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelMode mode)
{
    if (top > bottom) {
        std::swap(top, bottom);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, LcdWidth - 1);
    bottom = std::min(bottom, LcdHeight - 1);
    if (left > right || top > bottom) {
        return;
    }
    FillRect(static_cast<uint8_t>(left), static_cast<uint8_t>(top), static_cast<uint8_t>(right),
             static_cast<uint8_t>(bottom), mode);
}

void DrawTinyTextClipped(uint8_t x, int32_t y, const char *text)
{
    // The label reaches into the frame for y from -3 (its bottom row on
    // row 0) to 64 (its top row on row 63). Reduced to a byte, such a y
    // still sends every row outside the frame to 64..255, where PutPixel
    // drops it; any other y would wrap rows back into the frame.
    constexpr int32_t HighestY = -3;
    constexpr int32_t LowestY = LcdHeight;
    if (y < HighestY || y > LowestY) {
        return;
    }
    DrawTinyText(x, static_cast<uint8_t>(y), text, 0);
}
