/*
 * Checks the two numeral fonts by clearing the frame, drawing a text and comparing the set of lit
 * pixels with expected sets. The expected sets come from hand-built blocks, from each font's own
 * glyph tables, or from lines walked point by point. Each Font pairs a draw routine with its digit
 * advance and the box every digit must stay in. Drawn clears the frame before each call, so
 * results of different calls can be compared or joined with + without one leaking into another.
 * The cases cover advances, exact sign shapes, cell bounds, the nought's symmetry, set-only
 * drawing, 8-bit coordinate wrap, unknown characters and empty text. The last test compares random
 * texts with a pixel-by-pixel reference through SameAsReference.
 */
#include "firmware/graphics/big_digits.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/huge_digits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>

#include "tests/support/drawing_reference.h"
#include "tests/support/frame_pictures.h"

namespace {

using DigitWriter = void (*)(uint8_t x, uint8_t y, const char *text);

// One font under test: a label for failure messages, its drawing routine, and the advance a digit
// or any character outside the font's set gives the next character.
struct Font {
    const char *name;
    DigitWriter draw;
    int cellWidth;
    // Where every digit must stay within its cell.
    int left, right, top, bottom;
};

// The cell bounds are inclusive offsets from the draw origin: a Big digit may light columns 1 to
// 16 and rows 0 to 22, and a Huge digit columns 0 to 20 and rows 0 to 29.
const Font Big{"big", DrawBigDigits, 18, 1, 16, 0, 22};
const Font Huge{"huge", DrawHugeDigits, 22, 0, 20, 0, 29};
// Order matters: the unknown-character test indexes its accepted sets by position in this array.
const Font Fonts[] = {Big, Huge};

// Coordinates go through uint8_t as in the firmware call, so an int above 255 wraps, e.g. 260
// becomes 4.
Points Drawn(const Font &font, int x, int y, const std::string &text)
{
    ClearFrame();
    font.draw(static_cast<uint8_t>(x), static_cast<uint8_t>(y), text.c_str());
    return SetPixels();
}

// Inclusive on both ends, so Block(0, 0, 1, 1) has four points; a reversed range gives an empty
// set.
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

// Set union; a is taken by value so the caller's set is left as it was.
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
    // Because drawing only sets pixels, the joined text equals the union of its parts only if the
    // trailing 8 lands exactly at x + advance.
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
    // Advances add up character by character: Big "1.5" is 18 + 12 + 18 = 48.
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
    // At (30, 20) even the Huge point, reaching row y + 29 = 49, stays inside the frame, so no
    // pixel is clipped.
    const int x = 30;
    const int y = 20;
    struct Case {
        const Font &font;
        const char *text;
        Points expected;
    };
    // Each point is a solid block with its corner pixels trimmed: the outer columns are two rows
    // shorter than the middle ones.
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
        // The whole box a digit may light, turned into absolute coordinates at (40, 10).
        const Points cell = Block(x + font.left, y + font.top, x + font.right, y + font.bottom);
        // Collecting each glyph in a set shows duplicates: ten distinct pictures leave ten
        // members.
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
            // Each pixel is turned half a turn about the cell's centre; for Big, (1, 11) maps to
            // (16, 11).
            turned.insert({font.left + font.right - x, font.top + font.bottom - y});
        }
        EXPECT_EQ(zero, turned) << font.name;
        // Integer halves pick the middle row: 22 / 2 = 11 for Big and 29 / 2 = 14 for Huge; the
        // left edge there must be lit and the centre column (8 or 10) dark.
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
            // Every third column is set, so the glyphs cross both lit and dark pixels.
            for (int x = 0; x < LcdWidth; x += 3) {
                DrawLine(x, 0, x, LcdHeight - 1, PixelSet);
            }
            const Points background = SetPixels();
            font.draw(3, 12, text);
            const Points once = SetPixels();
            // Nothing of the background may be cleared, and nothing beyond the text's own pixels
            // may be added.
            EXPECT_EQ(once, background + alone) << font.name << " \"" << text << "\"";
            font.draw(3, 12, text);
            // A second draw over the first must leave the frame unchanged.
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
            // The text at the origin gives the pixels that each case shifts.
            const Points reference = Drawn(font, 0, 0, text);
            for (const Case &c : cases) {
                Points expected;
                for (auto [x, y] : reference) {
                    // Taking the sum modulo 256 matches the uint8_t wrap: x = 250 with column 10
                    // lands at 260 % 256 = 4.
                    const int wx = (x + c.x) % 256;
                    const int wy = (y + c.y) % 256;
                    // Wrapped points outside the frame are dropped rather than drawn elsewhere.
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
    // f runs over Big then Huge, so accepted[f] must line up with Fonts; only Huge accepts '+'.
    for (int f = 0; f < 2; ++f) {
        const Font &font = Fonts[f];
        // Code 0 is skipped because it would end the C string before the character.
        for (int code = 1; code < 256; ++code) {
            const char ch = static_cast<char>(code);
            if (accepted[f].find(ch) != std::string::npos) {
                continue;
            }
            EXPECT_TRUE(Drawn(font, 2, 5, std::string(1, ch)).empty()) << font.name << " code " << code;
            // An unknown character still advances the full cellWidth, so later characters stay
            // where they would be.
            ExpectAdvance(font, std::string(1, ch), font.cellWidth);
        }
    }
}

TEST(DigitsTest, AnEmptyTextDrawsNothing)
{
    for (const Font &font : Fonts) {
        // An empty string must draw nothing in either font.
        EXPECT_TRUE(Drawn(font, 0, 0, "").empty()) << font.name;
    }
}

// --- drawn pixel by pixel -------------------------------------------------

// A line-drawn sign: each stroke from (x0, y0) to (x1, y1) within its cell.
struct Stroke {
    // Offsets from the character's origin; each stroke is a straight line, mostly one row or
    // column wide.
    int x0, y0, x1, y1;
};

void ReferenceStrokes(uint8_t x, uint8_t y, std::initializer_list<Stroke> strokes)
{
    for (const Stroke &s : strokes) {
        // The text origin is added here, so a stroke list describes one character wherever it
        // lands.
        ReferenceLine(x + s.x0, y + s.y0, x + s.x1, y + s.y1, PixelSet);
    }
}

// A digit's glyph bit by bit: byte(p, c) holds band p of column c.
template <typename ByteAt>
void ReferenceGlyph(uint8_t x, uint8_t y, int width, int bands, ByteAt byte)
{
    // Each band covers eight rows, and bit b of its byte is row 8p + b with the low bit on top:
    // band 1, bit 3 is row y + 11.
    for (int p = 0; p < bands; ++p) {
        for (int c = 0; c < width; ++c) {
            for (int b = 0; b < 8; ++b) {
                if ((byte(p, c) >> b & 1) != 0) {
                    // Casting to uint8_t wraps the coordinates the same way the firmware's 8-bit
                    // arguments do.
                    PutPixel(static_cast<uint8_t>(x + c), static_cast<uint8_t>(y + 8 * p + b), PixelSet);
                }
            }
        }
    }
}

// The numerals as their description draws them, from the font tables and
// with the signs' lines walked point by point.
void ReferenceBigDigits(uint8_t x, uint8_t y, const std::string &text)
{
    for (char ch : text) {
        // Digits, the space and any other character default to the full width; only the point
        // narrows it.
        int advance = BigDigitWidth;
        if (ch == '-') {
            ReferenceStrokes(x, y, {{4, 9, 12, 9}, {4, 10, 12, 10}, {4, 11, 12, 11}});
        } else if (ch == '.') {
            ReferenceStrokes(x, y, {{3, 20, 3, 21}, {4, 19, 4, 22}, {5, 19, 5, 22}, {6, 20, 6, 21}});
            advance = 12;
        } else if (ch >= '0' && ch <= '9') {
            ReferenceGlyph(x, y, BigDigitWidth, BigDigitBands, [ch](int p, int c) {
                // In the Big table each band holds all ten digits side by side, BigDigitBandSize
                // bytes per band: the byte is band p's offset, plus the digit times its width,
                // plus the column.
                return BigDigitFont[static_cast<size_t>(p * BigDigitBandSize + (ch - '0') * BigDigitWidth + c)];
            });
        }
        // The advance wraps in eight bits, just as the next character's x would in the firmware.
        x = static_cast<uint8_t>(x + advance);
    }
}

void ReferenceHugeDigits(uint8_t x, uint8_t y, const std::string &text)
{
    // Shared by '+' and '-', so the plus is four vertical columns drawn over the same four minus
    // rows.
    const std::initializer_list<Stroke> minus = {{0, 13, 11, 13}, {0, 14, 11, 14}, {0, 15, 11, 15}, {0, 16, 11, 16}};
    for (char ch : text) {
        int advance = HugeDigitWidth;
        if (ch == '+') {
            ReferenceStrokes(x, y, {{4, 9, 4, 20}, {5, 9, 5, 20}, {6, 9, 6, 20}, {7, 9, 7, 20}});
            ReferenceStrokes(x, y, minus);
            advance = 14;
        } else if (ch == '-') {
            ReferenceStrokes(x, y, minus);
            advance = 14;
        } else if (ch == '.') {
            ReferenceStrokes(x, y, {{2, 27, 2, 28}, {3, 26, 3, 29}, {4, 26, 4, 29}, {5, 26, 5, 29}, {6, 27, 6, 28}});
            advance = 12;
        } else if (ch >= '0' && ch <= '9') {
            ReferenceGlyph(x, y, HugeDigitWidth, HugeDigitBands, [ch](int p, int c) {
                // The Huge table stores each character's glyph whole, entries counted from
                // HugeDigitFirstCode, with the bands one after another inside each entry.
                return HugeDigitFont[static_cast<size_t>((ch - HugeDigitFirstCode) * HugeDigitEntrySize +
                                                         p * HugeDigitWidth + c)];
            });
        }
        x = static_cast<uint8_t>(x + advance);
    }
}

// Wherever a text of digits and signs lands, inside the frame, across its
// edges or wrapping past 255, over whatever the frame held, it sets exactly
// the pixels of its glyphs and lines drawn point by point.
TEST(DigitsTest, TextAnywhereIsItsGlyphsPixelByPixel)
{
    const struct {
        const Font &font;
        void (*reference)(uint8_t, uint8_t, const std::string &);
        const char *characters;
    } fonts[] = {
        {Big, ReferenceBigDigits, "0123456789 -.x"},
        {Huge, ReferenceHugeDigits, "0123456789 +-.x"},
    };
    // A fixed seed makes every run draw the same positions and texts.
    std::mt19937 random(19);
    for (const auto &f : fonts) {
        const std::string characters = f.characters;
        for (int trial = 0; trial < 3000; ++trial) {
            // Even trials stay inside the frame; odd trials take any 8-bit value, so texts often
            // cross edges or wrap past 255.
            const uint8_t x = static_cast<uint8_t>(trial % 2 == 0 ? random() % LcdWidth : random());
            const uint8_t y = static_cast<uint8_t>(trial % 2 == 0 ? random() % LcdHeight : random());
            // One to six characters, each picked uniformly from the font's list.
            std::string text(1 + random() % 6, ' ');
            for (char &c : text) {
                c = characters[random() % characters.size()];
            }
            // ASSERT stops at the first mismatch, so one fault doesn't report up to 3000 failures
            // per font.
            ASSERT_TRUE(SameAsReference(random, [&] { f.reference(x, y, text); },
                                        [&] { f.font.draw(x, y, text.c_str()); }))
                << f.font.name << " \"" << text << "\" at " << int{x} << "," << int{y};
        }
    }
}

}  // namespace
