#include "host/lcd_picture.h"

#include "host/lcd_colours.h"
#include "host/png_file.h"

bool LcdPixelDark(LcdFrameView frame, int x, int y)
{
    return (frame[static_cast<size_t>((y / 8) * LcdWidth + x)] & (1u << (y % 8))) != 0;
}

std::vector<uint8_t> LcdPictureRgb(LcdFrameView frame, int scale)
{
    const int width = LcdWidth * scale;
    const int height = LcdHeight * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
    uint8_t *pixel = rgb.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const RgbColour colour = LcdPixelDark(frame, x / scale, y / scale) ? LcdDarkColour : LcdClearColour;
            *pixel++ = colour.red;
            *pixel++ = colour.green;
            *pixel++ = colour.blue;
        }
    }
    return rgb;
}

std::string LcdPng(LcdFrameView frame, int scale)
{
    return EncodePng(LcdWidth * scale, LcdHeight * scale, LcdPictureRgb(frame, scale).data());
}

bool WriteLcdPngFile(const std::string &path, LcdFrameView frame, int scale, std::string &error)
{
    return WritePngFile(path, LcdWidth * scale, LcdHeight * scale, LcdPictureRgb(frame, scale).data(), error);
}
