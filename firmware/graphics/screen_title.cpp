/*
 * Centres a title in the 8 x 8 font on column 64 of rows 0 to 7, and rules row 4 from each edge up
 * to it.
 */
#include "firmware/graphics/screen_title.h"

#include <cstring>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "firmware/graphics/text_writer.h"

namespace {

constexpr int TitleRule = 4;  // the row the rules run along

}  // namespace

void DrawScreenTitle(const char *title)
{
    TextBuffer text;
    TextWriter(text).Text(title);
    const int n = static_cast<int>(std::strlen(text));
    DrawText(static_cast<uint8_t>(64 - 4 * n), 0, text, 0, 0);
    // With 5 characters, the title fills columns 44 to 83, the left rule ends at 46 and the right
    // one starts at 82.
    DrawLine(0, TitleRule, 66 - 4 * n, TitleRule, PixelSet);
    DrawLine(62 + 4 * n, TitleRule, LcdWidth - 1, TitleRule, PixelSet);
}
