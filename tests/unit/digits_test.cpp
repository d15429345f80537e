#include "firmware/graphics/big_digits.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/huge_digits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/frame_pictures.h"

namespace {

using DigitWriter = void (*)(uint8_t x, uint8_t y, const char *text);

struct Font {
    const char *name;
    DigitWriter draw;
    int cellWidth;
    // Where every digit must stay within its cell.
    int left, right, top, bottom;
};

const Font Big{"big", DrawBigDigits, 18, 1, 16, 0, 22};
const Font Huge{"huge", DrawHugeDigits, 22, 0, 20, 0, 29};
const Font Fonts[] = {Big, Huge};

Points Drawn(const Font &font, int x, int y, const std::string &text)
{
    ClearFrame();
    font.draw(static_cast<uint8_t>(x), static_cast<uint8_t>(y), text.c_str());
    return SetPixels();
}

Points Block(int x0, int y0, int x1, int y1)
{
    Points points;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            points.insert({x, y});
        }
    }
    return points;
}

Points operator+(Points a, const Points &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Where a text ends: whatever follows it is drawn from x + advance.
void ExpectAdvance(const Font &font, const std::string &text, int advance)
{
    const int x = 2;
    const int y = 5;
    EXPECT_EQ(Drawn(font, x, y, text + "8"), Drawn(font, x, y, text) + Drawn(font, x + advance, y, "8"))
        << font.name << " \"" << text << "\" should advance " << advance;
}

TEST(DigitsTest, EachCharacterAdvancesByItsWidth)
{
    struct Case {
        const Font &font;
        const char *text;
        int advance;
    };
    const Case cases[] = {
        {Big, "7", 18},   {Big, " ", 18},   {Big, "-", 18},   {Big, ".", 12},
        {Big, "1.5", 48},  // a digit, a point and a digit
        {Huge, "7", 22},  {Huge, " ", 22},  {Huge, "+", 14},  {Huge, "-", 14},
        {Huge, ".", 12},  {Huge, "-1.5", 14 + 22 + 12 + 22},
    };
    for (const Case &c : cases) {
        ExpectAdvance(c.font, c.text, c.advance);
    }
}

TEST(DigitsTest, SignsAreDrawnWithExactlyTheirLines)
{
    const int x = 30;
    const int y = 20;
    struct Case {
        const Font &font;
        const char *text;
        Points expected;
    };
    const Case cases[] = {
        {Big, "-", Block(x + 4, y + 9, x + 12, y + 11)},
        {Big, ".", Block(x + 3, y + 20, x + 3, y + 21) + Block(x + 4, y + 19, x + 5, y + 22) +
                       Block(x + 6, y + 20, x + 6, y + 21)},
        {Big, " ", {}},
        {Huge, "-", Block(x, y + 13, x + 11, y + 16)},
        {Huge, "+", Block(x + 4, y + 9, x + 7, y + 20) + Block(x, y + 13, x + 11, y + 16)},
        {Huge, ".", Block(x + 2, y + 27, x + 2, y + 28) + Block(x + 3, y + 26, x + 5, y + 29) +
                        Block(x + 6, y + 27, x + 6, y + 28)},
        {Huge, " ", {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Drawn(c.font, x, y, c.text), c.expected) << c.font.name << " \"" << c.text << "\"";
    }
}

TEST(DigitsTest, EveryDigitStaysInsideItsCell)
{
    const int x = 40;
    const int y = 10;
    for (const Font &font : Fonts) {
        const Points cell = Block(x + font.left, y + font.top, x + font.right, y + font.bottom);
        std::set<Points> pictures;
        for (char digit = '0'; digit <= '9'; ++digit) {
            const Points glyph = Drawn(font, x, y, std::string(1, digit));
            EXPECT_FALSE(glyph.empty()) << font.name << " " << digit;
            for (const Point &p : glyph) {
                EXPECT_TRUE(cell.contains(p)) << font.name << " " << digit << " at " << p.first - x << ","
                                              << p.second - y;
            }
            pictures.insert(glyph);
        }
        EXPECT_EQ(pictures.size(), 10u) << font.name << ": every digit has its own picture";
    }
}

TEST(DigitsTest, BandsStackInOrderTopToBottom)
{
    // The nought is an oval, the same turned left for right or top for
    // bottom; a band drawn out of order or upside down would break that.
    for (const Font &font : Fonts) {
        const Points zero = Drawn(font, 0, 0, "0");
        Points turned;
        for (auto [x, y] : zero) {
            turned.insert({font.left + font.right - x, font.top + font.bottom - y});
        }
        EXPECT_EQ(zero, turned) << font.name;
        EXPECT_TRUE(zero.contains({font.left, (font.top + font.bottom) / 2})) << font.name;
        EXPECT_FALSE(zero.contains({(font.left + font.right) / 2, (font.top + font.bottom) / 2})) << font.name;
    }
}

TEST(DigitsTest, PixelsAreOnlySetSoDrawingTwiceChangesNothing)
{
    const char *texts[] = {"-90.5", "+-.7"};
    for (const Font &font : Fonts) {
        for (const char *text : texts) {
            const Points alone = Drawn(font, 3, 12, text);
            // A background of stripes: what was set stays set.
            ClearFrame();
            for (int x = 0; x < LcdWidth; x += 3) {
                DrawLine(x, 0, x, LcdHeight - 1, PixelSet);
            }
            const Points background = SetPixels();
            font.draw(3, 12, text);
            const Points once = SetPixels();
            EXPECT_EQ(once, background + alone) << font.name << " \"" << text << "\"";
            font.draw(3, 12, text);
            EXPECT_EQ(SetPixels(), once) << font.name << " \"" << text << "\"";
        }
    }
}

TEST(DigitsTest, CoordinatesWrapInEightBits)
{
    struct Case {
        int x, y;
    };
    // Off the left edge (x and the cell columns wrap past 255), off the top,
    // and off the right edge, where columns 128 to 255 are simply lost.
    const Case cases[] = {{250, 0}, {200, 4}, {0, 250}, {120, 0}, {250, 252}};
    const std::string texts[] = {"1-.4", "+.4-1"};
    for (const Font &font : Fonts) {
        for (const std::string &text : texts) {
            const Points reference = Drawn(font, 0, 0, text);
            for (const Case &c : cases) {
                Points expected;
                for (auto [x, y] : reference) {
                    const int wx = (x + c.x) % 256;
                    const int wy = (y + c.y) % 256;
                    if (wx < LcdWidth && wy < LcdHeight) {
                        expected.insert({wx, wy});
                    }
                }
                EXPECT_EQ(Drawn(font, c.x, c.y, text), expected)
                    << font.name << " \"" << text << "\" at " << c.x << "," << c.y;
            }
        }
    }
}

TEST(DigitsTest, OtherCharactersDrawNothingAndAdvanceAWholeCell)
{
    const std::string accepted[] = {"0123456789 -.", "0123456789 +-."};
    for (int f = 0; f < 2; ++f) {
        const Font &font = Fonts[f];
        for (int code = 1; code < 256; ++code) {
            const char ch = static_cast<char>(code);
            if (accepted[f].find(ch) != std::string::npos) {
                continue;
            }
            EXPECT_TRUE(Drawn(font, 2, 5, std::string(1, ch)).empty()) << font.name << " code " << code;
            ExpectAdvance(font, std::string(1, ch), font.cellWidth);
        }
    }
}

TEST(DigitsTest, AnEmptyTextDrawsNothing)
{
    for (const Font &font : Fonts) {
        EXPECT_TRUE(Drawn(font, 0, 0, "").empty()) << font.name;
    }
}

}  // namespace
