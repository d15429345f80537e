#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "firmware/graphics/framebuffer.h"
#include "host/lcd_colours.h"

// The display as a picture in the LCD's colours (host/lcd_colours.h): dark
// pixels black, clear ones the LCD background, each display pixel a block of
// scale x scale picture pixels. qvx7-run's snapshots and the window's saved
// and copied pictures are all drawn here, so they agree pixel for pixel.
// Frames are held in the FrameBuffer's own layout.
using LcdFrame = std::array<uint8_t, FrameBufferSize>;
using LcdFrameView = std::span<const uint8_t, FrameBufferSize>;

// The scale the window shows the display at, and qvx7-run's snapshots with it.
constexpr int WindowLcdScale = 2;

bool LcdPixelDark(LcdFrameView frame, int x, int y);

// 8-bit RGB, 128 * scale by 64 * scale pixels, rows top first.
std::vector<uint8_t> LcdPictureRgb(LcdFrameView frame, int scale);

// The same, each display pixel in the colour colourOf(x, y) gives it: what
// every picture of the display is drawn with.
template <typename ColourOf>
std::vector<uint8_t> ScaledLcdRgb(int scale, ColourOf colourOf)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(LcdWidth * scale * LcdHeight * scale * 3));
    uint8_t *pixel = rgb.data();
    for (int y = 0; y < LcdHeight * scale; ++y) {
        for (int x = 0; x < LcdWidth * scale; ++x) {
            const RgbColour colour = colourOf(x / scale, y / scale);
            *pixel++ = colour.red;
            *pixel++ = colour.green;
            *pixel++ = colour.blue;
        }
    }
    return rgb;
}

// The picture as the bytes of a PNG file.
std::string LcdPng(LcdFrameView frame, int scale);

// Written whole or not at all; on failure `error` says why.
bool WriteLcdPngFile(const std::string &path, LcdFrameView frame, int scale, std::string &error);
