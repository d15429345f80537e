#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "firmware/graphics/framebuffer.h"
#include "host/lcd_colours.h"
#include "host/qt/lcd_image.h"

// The LCD image drawn as the instrument's own description draws it: column
// by column, each display pixel as its four picture pixels, set one at a time.
// The window's present step must give the same picture, only faster.
inline void DrawLcdFramePixelByPixel(QImage &image, std::span<const uint8_t, FrameBufferSize> frame)
{
    const QRgb dark = qRgb(LcdDarkColour.red, LcdDarkColour.green, LcdDarkColour.blue);
    const QRgb clear = qRgb(LcdClearColour.red, LcdClearColour.green, LcdClearColour.blue);
    for (int x = 0; x < LcdWidth; ++x) {
        for (int y = 0; y < LcdHeight; ++y) {
            const bool set = (frame[static_cast<size_t>((y / 8) * LcdWidth + x)] & (1u << (y % 8))) != 0;
            const QRgb colour = set ? dark : clear;
            image.setPixel(2 * x, 2 * y, colour);
            image.setPixel(2 * x + 1, 2 * y, colour);
            image.setPixel(2 * x, 2 * y + 1, colour);
            image.setPixel(2 * x + 1, 2 * y + 1, colour);
        }
    }
}
