#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "firmware/graphics/framebuffer.h"

// The LCD image of the window: the display at twice its size, each display
// pixel a 2 x 2 block, with one more column and row at the right and bottom
// that no frame draws.
constexpr int LcdImageWidth = 2 * LcdWidth + 1;    // 257
constexpr int LcdImageHeight = 2 * LcdHeight + 1;  // 129

// A new LCD image, every pixel the clear colour: the display before its first
// frame, and the colour of the column and row no frame draws.
QImage BlankLcdImage();

// Draws a whole frame, in the FrameBuffer's layout, into an LCD image, every
// pixel set or not. The image is written row by row in place, so presenting a
// frame costs one pass over the picture and no allocation.
void DrawLcdFrame(QImage &image, std::span<const uint8_t, FrameBufferSize> frame);
