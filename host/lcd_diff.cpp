/*
 * Builds the golden-versus-actual picture by colouring each LCD pixel through ScaledLcdRgb, and
 * writes it as a PNG of 512 x 256 pixels.
 */
#include "host/lcd_diff.h"

#include "host/png_file.h"

std::vector<uint8_t> LcdDiffRgb(LcdFrameView golden, LcdFrameView actual)
{
    return ScaledLcdRgb(LcdDiffScale, [golden, actual](int x, int y) {
        const bool inGolden = LcdPixelDark(golden, x, y);
        const bool inActual = LcdPixelDark(actual, x, y);
        // Matching pixels keep the LCD colours; a mismatch is red when dark only in the actual
        // frame, blue when dark only in the golden.
        return inGolden == inActual ? (inGolden ? LcdDarkColour : LcdClearColour)
               : inActual           ? OnlyInActualColour
                                    : OnlyInGoldenColour;
    });
}

bool WriteLcdDiffPng(const std::string &path, LcdFrameView golden, LcdFrameView actual, std::string &error)
{
    return WritePngFile(path, LcdWidth * LcdDiffScale, LcdHeight * LcdDiffScale, LcdDiffRgb(golden, actual).data(),
                        error);
}
