#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/icons.h"
#include "firmware/graphics/text.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"

// What a screen shows, read back piece by piece: an area of the frame is
// compared with what one drawing routine alone puts there on a blank frame.
// The whole area counts, so ink and ground must both agree.

// True when the area shows exactly what draw() draws into it. The frame is
// left as it was, so one screen can be checked piece after piece.
template <typename Draw>
bool ShowsDrawing(int left, int top, int width, int height, Draw draw)
{
    const Picture shown = Block(left, top, width, height);
    const FrameImage saved = CurrentFrame();
    const Picture expected = BlockDrawnBy(draw, left, top, width, height);
    std::copy(saved.begin(), saved.end(), FrameBuffer);
    return shown == expected;
}

// The 8 x 8 font's text in its cells, 8 or 16 rows high.
inline bool ShowsText(uint8_t x, uint8_t y, const char *text, uint8_t inverse = 0, uint8_t doubleHeight = 0)
{
    const int width = 8 * static_cast<int>(std::strlen(text));
    return ShowsDrawing(x, y, width, doubleHeight == 1 ? 16 : 8,
                        [&] { DrawText(x, y, text, doubleHeight, inverse); });
}

// The same, centred on a column as DrawTextCentered places it.
inline bool ShowsTextCentred(uint8_t centreX, uint8_t y, const char *text, uint8_t inverse = 0,
                             uint8_t doubleHeight = 0)
{
    return ShowsText(static_cast<uint8_t>(centreX - 4 * std::strlen(text)), y, text, inverse, doubleHeight);
}

// An icon in its square: columns 10 to 41 of rows 8 to 47, which holds both
// places an icon can take.
inline bool ShowsIcon(uint8_t icon)
{
    return ShowsDrawing(10, 8, 32, 40, [icon] { DrawIcon(icon); });
}

// No pixel set from (left, top) to (right, bottom), corners included.
inline bool BlankArea(int left, int top, int right, int bottom)
{
    return !AnySetIn(left, top, right - left + 1, bottom - top + 1);
}
