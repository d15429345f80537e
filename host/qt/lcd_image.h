#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <QImage>
#include <QRect>

#include "firmware/graphics/framebuffer.h"

// The LCD image of the window: the display at twice its size, each display
// pixel a 2 x 2 block, with one more column and row at the right and bottom
// that no frame draws.
constexpr int LcdImageWidth = 2 * LcdWidth + 1;    // 257
constexpr int LcdImageHeight = 2 * LcdHeight + 1;  // 129

// A new LCD image, every pixel the clear colour: the display before its first
// frame, and the colour of the column and row no frame draws.
QImage BlankLcdImage();

// A frame as an LCD image shows it. A blank image shows a frame of zeros.
using LcdFrame = std::array<uint8_t, FrameBufferSize>;

// Brings an LCD image that shows `shown` to show `frame`, and records that it
// does. Only the blocks of eight column bytes whose bytes changed are drawn,
// so the many passes that change nothing cost one comparison of the frame,
// and a new frame costs at most one pass over the picture. Returns the part
// of the picture that changed, empty when nothing did: all that needs
// painting again.
QRect PresentLcdFrame(QImage &image, LcdFrame &shown, std::span<const uint8_t, FrameBufferSize> frame);
