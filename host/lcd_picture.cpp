/*
 * Turns a frame in the FrameBuffer's byte layout into scaled RGB pixels, and those into PNG bytes
 * or a PNG file. Every path reads pixels through LcdPixelDark and scales them through
 * ScaledLcdRgb.
 */
#include "host/lcd_picture.h"

#include "host/png_file.h"

bool LcdPixelDark(LcdFrameView frame, int x, int y)
{
    // Each byte holds eight rows of one column, the lowest bit on top. Pixel (5, 10) is bit 10 % 8
    // = 2 of byte (10 / 8) * 128 + 5 = 133.
    return (frame[static_cast<size_t>((y / 8) * LcdWidth + x)] & (1u << (y % 8))) != 0;
}

std::vector<uint8_t> LcdPictureRgb(LcdFrameView frame, int scale)
{
    return ScaledLcdRgb(scale,
                        [frame](int x, int y) { return LcdPixelDark(frame, x, y) ? LcdDarkColour : LcdClearColour; });
}

std::string LcdPng(LcdFrameView frame, int scale)
{
    return EncodePng(LcdWidth * scale, LcdHeight * scale, LcdPictureRgb(frame, scale).data());
}

bool WriteLcdPngFile(const std::string &path, LcdFrameView frame, int scale, std::string &error)
{
    return WritePngFile(path, LcdWidth * scale, LcdHeight * scale, LcdPictureRgb(frame, scale).data(), error);
}
