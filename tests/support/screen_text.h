#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"

// What a screen shows, read back cell by cell: the 8 x 8 font's text at a
// place, compared with what DrawText alone puts in those cells on a blank
// frame. The whole cell counts, so ink and ground must both agree.
inline Picture TextCells(uint8_t x, uint8_t y, const char *text, uint8_t doubleHeight, uint8_t inverse)
{
    const FrameImage saved = CurrentFrame();
    ClearFrame();
    DrawText(x, y, text, doubleHeight, inverse);
    const int width = 8 * static_cast<int>(std::strlen(text));
    const Picture cells = Block(x, y, width, doubleHeight == 1 ? 16 : 8);
    std::copy(saved.begin(), saved.end(), FrameBuffer);
    return cells;
}

// True when the frame shows the text there, exactly.
inline bool ShowsText(uint8_t x, uint8_t y, const char *text, uint8_t inverse = 0, uint8_t doubleHeight = 0)
{
    const int width = 8 * static_cast<int>(std::strlen(text));
    return Block(x, y, width, doubleHeight == 1 ? 16 : 8) == TextCells(x, y, text, doubleHeight, inverse);
}

// The same, centred on a column as DrawTextCentered places it.
inline bool ShowsTextCentred(uint8_t centreX, uint8_t y, const char *text, uint8_t inverse = 0,
                             uint8_t doubleHeight = 0)
{
    return ShowsText(static_cast<uint8_t>(centreX - 4 * std::strlen(text)), y, text, inverse, doubleHeight);
}

// No pixel set in the rows from top to bottom, columns left to right.
inline bool BlankArea(int left, int top, int right, int bottom)
{
    for (const Point &point : SetPixels()) {
        if (point.first >= left && point.first <= right && point.second >= top && point.second <= bottom) {
            return false;
        }
    }
    return true;
}
