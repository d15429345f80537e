#include "host/lcd_diff.h"

#include "host/png_file.h"

std::vector<uint8_t> LcdDiffRgb(LcdFrameView golden, LcdFrameView actual)
{
    constexpr int width = LcdWidth * LcdDiffScale;
    constexpr int height = LcdHeight * LcdDiffScale;
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
    uint8_t *pixel = rgb.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inGolden = LcdPixelDark(golden, x / LcdDiffScale, y / LcdDiffScale);
            const bool inActual = LcdPixelDark(actual, x / LcdDiffScale, y / LcdDiffScale);
            const RgbColour colour = inGolden == inActual ? (inGolden ? LcdDarkColour : LcdClearColour)
                                     : inActual           ? OnlyInActualColour
                                                          : OnlyInGoldenColour;
            *pixel++ = colour.red;
            *pixel++ = colour.green;
            *pixel++ = colour.blue;
        }
    }
    return rgb;
}

bool WriteLcdDiffPng(const std::string &path, LcdFrameView golden, LcdFrameView actual, std::string &error)
{
    return WritePngFile(path, LcdWidth * LcdDiffScale, LcdHeight * LcdDiffScale, LcdDiffRgb(golden, actual).data(),
                        error);
}
