/*
 * Checks the three text routines against their font tables and the frame buffer's page layout,
 * where each byte holds eight vertical pixels of one column. DrawText uses the 8 x 8 font and
 * honours a double-height flag and an inverse flag of exactly 1. DrawSmallText uses the 5 x 7 font
 * and inverts from a given character index on. DrawTinyText draws opaque cells and treats any
 * non-zero inverse as on. Randomised tests compare each routine with a pixel-by-pixel reference
 * built from PutPixel, with positions wrapping as 8-bit values. Further tests cover centring,
 * empty text, and codes a font lacks.
 */
#include "firmware/graphics/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "firmware/graphics/font5x7.h"
#include "firmware/graphics/font8x8.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/tiny_font.h"
#include "tests/support/drawing_reference.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"

namespace {

constexpr uint8_t NoInverse = 100;  // past the end of every text here

// Each glyph occupies Font8x8CellWidth consecutive bytes, one per column, with bit r holding row
// r.
uint8_t Column8x8(char c, int column)
{
    return Font8x8[(static_cast<uint8_t>(c) - Font8x8FirstCode) * Font8x8CellWidth + column];
}

// This reads bit 'bit' of one column of a 5 x 7 glyph. The small-text tests show that bit 6 is the
// top row.
bool Bit5x7(char c, int column, int bit)
{
    return (Font5x7[(c - Font5x7FirstCode) * Font5x7GlyphWidth + column] >> bit & 1) != 0;
}

// Bit i of a nibble twice, as bits 2i and 2i + 1: a column of a glyph's four
// rows drawn at double height.
uint8_t Doubled(uint8_t nibble)
{
    // For example, 0b0101 becomes 0b00110011.
    uint8_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        if ((nibble >> i & 1) != 0) {
            bits |= static_cast<uint8_t>(3 << (2 * i));
        }
    }
    return bits;
}

Picture Blank(int width, int height)
{
    // The picture is one string of '.' per row.
    return Picture(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
}

Picture Inverted(Picture picture)
{
    for (std::string &row : picture) {
        for (char &pixel : row) {
            // Any character other than '#' becomes '#', so the result holds only '#' and '.'.
            pixel = pixel == '#' ? '.' : '#';
        }
    }
    return picture;
}

// True when every set pixel lies in the rectangle, corners included.
bool SetPixelsWithin(int left, int top, int right, int bottom)
{
    for (int y = 0; y < LcdHeight; ++y) {
        for (int x = 0; x < LcdWidth; ++x) {
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            if (!inside && GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y))) {
                return false;
            }
        }
    }
    return true;
}

// With every pixel set, a test can see what a draw clears.
void FillFrame() { std::memset(FrameBuffer, 0xFF, sizeof FrameBuffer); }

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { ClearFrame(); }
};

// --- the 8 x 8 font -------------------------------------------------------

TEST_F(TextTest, SingleHeightLetterIsItsColumnBytes)
{
    // At (0, 0) the eight column bytes land unchanged in the first page.
    DrawText(0, 0, "A", 0, 0);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(FrameBuffer[c], Column8x8('A', c)) << "column " << c;
    }
    EXPECT_NE(CountSet(), 0);
    EXPECT_TRUE(SetPixelsWithin(0, 0, 7, 7));
}

TEST_F(TextTest, InverseLetterPaintsAllSixtyFourPixels)
{
    for (uint8_t ground : {0x00, 0xFF}) {
        std::memset(FrameBuffer, ground, sizeof FrameBuffer);
        // Inverse mode overwrites all 64 pixels with the complement of the glyph, whatever was
        // there. The byte to the right and the page below stay as they were.
        DrawText(0, 0, "A", 0, 1);
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(FrameBuffer[c], static_cast<uint8_t>(~Column8x8('A', c))) << "ground " << int{ground};
        }
        EXPECT_EQ(FrameBuffer[8], ground);
        EXPECT_EQ(FrameBuffer[LcdWidth], ground);
    }
}

TEST_F(TextTest, DoubleHeightDoublesTheRowsAndKeepsTheAdvance)
{
    for (uint8_t inverse : {0, 1}) {
        for (uint8_t ground : {0x00, 0xFF}) {
            std::memset(FrameBuffer, ground, sizeof FrameBuffer);
            DrawText(0, 0, "AB", 1, inverse);
            // Each column byte is split into nibbles. The low nibble, doubled, fills the upper
            // page and the high nibble fills the lower page, and the letter still advances 8
            // columns. Plain drawing ORs onto the ground; inverse overwrites it.
            for (int c = 0; c < 16; ++c) {
                const uint8_t column = Column8x8(c < 8 ? 'A' : 'B', c % 8);
                uint8_t top = Doubled(column & 0x0F);
                uint8_t bottom = Doubled(column >> 4);
                if (inverse == 1) {
                    top = static_cast<uint8_t>(~top);
                    bottom = static_cast<uint8_t>(~bottom);
                } else {
                    top |= ground;
                    bottom |= ground;
                }
                EXPECT_EQ(FrameBuffer[c], top) << "column " << c << " inverse " << int{inverse};
                EXPECT_EQ(FrameBuffer[LcdWidth + c], bottom) << "column " << c << " inverse " << int{inverse};
            }
            EXPECT_EQ(FrameBuffer[16], ground);
            EXPECT_EQ(FrameBuffer[2 * LcdWidth], ground);
        }
    }
}

TEST_F(TextTest, OnlyAFlagOfOneCounts)
{
    // A flag of 2 counts as off for both height and inverse.
    DrawText(0, 0, "A", 2, 2);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(FrameBuffer[c], Column8x8('A', c));
    }
    EXPECT_EQ(FrameBuffer[LcdWidth], 0) << "2 is not double height";
}

TEST_F(TextTest, LetterLandsOnAnyRow)
{
    // Row 5 is not page-aligned, so the glyph is split across two pages.
    DrawText(3, 5, "A", 0, 0);
    int expected = 0;
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            const bool lit = (Column8x8('A', c) >> r & 1) != 0;
            EXPECT_EQ(GetPixel(static_cast<uint8_t>(3 + c), static_cast<uint8_t>(5 + r)), lit) << c << "," << r;
            expected += lit ? 1 : 0;
        }
    }
    EXPECT_EQ(CountSet(), expected);
}

TEST_F(TextTest, TextStartingPastTheRightEdgeWrapsToColumnZero)
{
    for (uint8_t inverse : {0, 1}) {
        ClearFrame();
        // Columns 250 to 255 lie outside the 128-wide frame and are dropped. Column 256 wraps to 0
        // as an 8-bit value, so only A's last two columns and all of B appear.
        DrawText(250, 0, "AB", 0, inverse);
        const uint8_t flip = inverse == 1 ? 0xFF : 0x00;
        // A's columns 0 to 5 fall on 250 to 255, outside the frame.
        EXPECT_EQ(FrameBuffer[0], Column8x8('A', 6) ^ flip);
        EXPECT_EQ(FrameBuffer[1], Column8x8('A', 7) ^ flip);
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(FrameBuffer[2 + c], Column8x8('B', c) ^ flip) << "column " << c;
        }
        EXPECT_TRUE(SetPixelsWithin(0, 0, 9, 7));
    }
}

TEST_F(TextTest, RowsPastTheBottomWrapToTheTop)
{
    // Rows 252 to 255 are off the frame, and rows 256 to 259 wrap to 0 to 3. The top page
    // therefore holds glyph rows 4 to 7, which is the column byte shifted right by 4.
    DrawText(0, 252, "A", 0, 0);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(FrameBuffer[c], Column8x8('A', c) >> 4) << "column " << c;
    }
}

// Wherever a text lands, at either height, plain or inverse, it sets exactly
// the pixels its glyphs give one by one, over whatever the frame held.
TEST_F(TextTest, TextAnywhereIsItsGlyphsPixelByPixel)
{
    std::mt19937 random(3);
    for (int trial = 0; trial < 3000; ++trial) {
        // Even trials stay on the frame; odd trials take any 8-bit position to exercise wrapping.
        const uint8_t x = static_cast<uint8_t>(trial % 2 == 0 ? random() % LcdWidth : random());
        const uint8_t y = static_cast<uint8_t>(trial % 2 == 0 ? random() % LcdHeight : random());
        const bool tall = random() % 2 == 0;
        const bool inverse = random() % 2 == 0;
        std::string text(1 + random() % 4, ' ');
        for (char &c : text) {
            // Now and then a byte outside the font, never the terminator.
            c = static_cast<char>(random() % 10 == 0 ? 1 + random() % 255 : Font8x8FirstCode + random() % 107);
        }
        for (uint8_t &byte : FrameBuffer) {
            byte = static_cast<uint8_t>(random());
        }

        uint8_t expected[FrameBufferSize];
        std::memcpy(expected, FrameBuffer, sizeof expected);
        // Swapping puts the random frame into FrameBuffer so that PutPixel builds the expectation
        // there. The second swap leaves the expectation in expected and restores the random frame
        // for DrawText.
        std::swap_ranges(expected, expected + FrameBufferSize, FrameBuffer);
        for (size_t i = 0; i < text.size(); ++i) {
            const uint8_t code = static_cast<uint8_t>(text[i]);
            if (code < Font8x8FirstCode || code > Font8x8LastCode) {
                continue;
            }
            for (int c = 0; c < Font8x8CellWidth; ++c) {
                for (int r = 0; r < (tall ? 16 : 8); ++r) {
                    const bool lit = (Column8x8(static_cast<char>(code), c) >> (tall ? r / 2 : r) & 1) != 0;
                    // Plain text sets lit pixels and leaves the rest. Inverse text clears lit
                    // pixels and sets unlit ones.
                    const PixelMode mode = inverse ? (lit ? PixelClear : PixelSet) : (lit ? PixelSet : PixelLeave);
                    PutPixel(static_cast<uint8_t>(x + 8 * i + c), static_cast<uint8_t>(y + r), mode);
                }
            }
        }
        std::swap_ranges(expected, expected + FrameBufferSize, FrameBuffer);

        DrawText(x, y, text.c_str(), tall ? 1 : 0, inverse ? 1 : 0);
        ASSERT_EQ(std::memcmp(FrameBuffer, expected, sizeof expected), 0)
            << "x " << int{x} << " y " << int{y} << (tall ? " tall" : "") << (inverse ? " inverse" : "");
    }
}

// --- the 5 x 7 font -------------------------------------------------------

TEST_F(TextTest, SmallLetterHangsFromItsTopRow)
{
    DrawSmallText(3, 5, "A", NoInverse);
    int expected = 0;
    for (int c = 0; c < Font5x7GlyphWidth; ++c) {
        for (int bit = 0; bit < 7; ++bit) {
            // Bit 6 of a column is drawn at row y and bit 0 at row y + 6, so the glyph hangs down
            // from y.
            EXPECT_EQ(GetPixel(static_cast<uint8_t>(3 + c), static_cast<uint8_t>(5 + 6 - bit)), Bit5x7('A', c, bit))
                << c << "," << bit;
            expected += Bit5x7('A', c, bit) ? 1 : 0;
        }
    }
    EXPECT_EQ(CountSet(), expected);
}

TEST_F(TextTest, VersionNumberStaysInItsBox)
{
    // Each character takes a 6-column cell: 5 glyph columns and a blank one. Four cells from 95
    // end at 95 + 24 - 1 = 118.
    DrawSmallText(95, 40, "2.00", NoInverse);
    EXPECT_TRUE(SetPixelsWithin(95, 40, 118, 46));
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_NE(Block(95 + 6 * cell, 40, 5, 7), Blank(5, 7)) << "cell " << cell;
        EXPECT_EQ(Block(95 + 6 * cell + 5, 40, 1, 7), Blank(1, 7)) << "cell " << cell << " ends with a blank column";
    }
}

TEST_F(TextTest, InverseBarRunsFromTheRowAboveAndSparesTheGlyph)
{
    const uint8_t x = 10;
    const uint8_t y = 20;
    // With an index of 1, only B's cell is inverted. It covers 6 columns from row y - 1 through y
    // + 6, with every pixel set except the glyph's own.
    DrawSmallText(x, y, "AB", 1);
    for (int c = 0; c < 6; ++c) {
        EXPECT_FALSE(GetPixel(static_cast<uint8_t>(x + c), y - 1)) << "A is not inverted";
        EXPECT_TRUE(GetPixel(static_cast<uint8_t>(x + 6 + c), y - 1)) << "B's bar starts a row above the glyph";
        EXPECT_FALSE(GetPixel(static_cast<uint8_t>(x + 6 + c), y + 7)) << "the bar ends on the glyph's last row";
        for (int bit = 0; bit < 7; ++bit) {
            const uint8_t row = static_cast<uint8_t>(y + 6 - bit);
            const bool a = c < 5 && Bit5x7('A', c, bit);
            const bool b = c < 5 && Bit5x7('B', c, bit);
            EXPECT_EQ(GetPixel(static_cast<uint8_t>(x + c), row), a) << c << "," << bit;
            EXPECT_EQ(GetPixel(static_cast<uint8_t>(x + 6 + c), row), !b) << c << "," << bit;
        }
    }

    // The glyph's own pixels are left as they were, not cleared.
    FillFrame();
    // On a full frame the inverse bar sets pixels and the glyph's pixels stay set, so the count
    // remains the whole frame.
    DrawSmallText(x, y, "AB", 0);
    EXPECT_EQ(CountSet(), LcdWidth * LcdHeight);
}

TEST_F(TextTest, InverseSwitchStaysOnFromItsCharacter)
{
    // Index 2 inverts cells 2 and 3. The test reads each cell's blank column on row y - 1, which
    // only the bar sets.
    DrawSmallText(0, 1, "ABCD", 2);
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_EQ(GetPixel(static_cast<uint8_t>(6 * cell + 5), 0), cell >= 2) << "cell " << cell;
    }
    ClearFrame();
    DrawSmallText(0, 1, "ABCD", 4);
    EXPECT_EQ(Block(0, 0, 24, 1), Blank(24, 1)) << "an index at the length inverts nothing";
}

// --- the tiny font --------------------------------------------------------

TEST_F(TextTest, TinyCellsAreOpaque)
{
    const struct {
        const char *text;
        // A cell is the glyph's columns plus a blank one, five rows from y - 1. Every pixel of the
        // cell is written, so the result is the same on either ground, and inverse flips the whole
        // cell.
        Picture picture;  // the cells, from row y - 1
    } cases[] = {
        {"12.5",
         {".#..###.....###.",
          ".#....#.....#...",
          ".#..###.....###.",
          ".#..#.........#.",
          ".#..###..#..###."}},
        {"M",
         {"#...#.",
          "##.##.",
          "#.#.#.",
          "#...#.",
          "#...#."}},
        {"K:m",
         {"#..#...........",
          "#.#...#........",
          "##...###.#####.",
          "#.#...#..#.#.#.",
          "#..#.....#.#.#."}},
    };
    for (const auto &test : cases) {
        const int width = static_cast<int>(test.picture[0].size());
        for (uint8_t inverse : {0, 1}) {
            for (uint8_t ground : {0x00, 0xFF}) {
                std::memset(FrameBuffer, ground, sizeof FrameBuffer);
                DrawTinyText(18, 1, test.text, inverse);
                EXPECT_EQ(Block(18, 0, width, 5), inverse == 1 ? Inverted(test.picture) : test.picture)
                    << test.text << " inverse " << int{inverse} << " ground " << int{ground};
                // The row below, the column to the left and the column after the last cell keep
                // the ground.
                const Picture untouched = ground == 0 ? Blank(width + 2, 1) : Inverted(Blank(width + 2, 1));
                EXPECT_EQ(Block(17, 5, width + 2, 1), untouched) << test.text;
                EXPECT_EQ(Block(17, 0, 1, 5), ground == 0 ? Blank(1, 5) : Inverted(Blank(1, 5))) << test.text;
                EXPECT_EQ(Block(18 + width, 0, 1, 5), ground == 0 ? Blank(1, 5) : Inverted(Blank(1, 5)))
                    << test.text << " writes past its last cell";
            }
        }
    }
}

// The tiny font as its description draws it: the glyph found in the table,
// its stored columns and a blank one, bit 5 in row y - 1 down to bit 1 in
// row y + 3, every pixel of the cell put one by one.
void ReferenceTinyText(uint8_t x, uint8_t y, const std::string &text, bool inverse)
{
    for (char ch : text) {
        const auto glyph = std::find_if(TinyFont.begin(), TinyFont.end(),
                                        [ch](const TinyGlyph &g) { return g.character == ch; });
        if (glyph == TinyFont.end()) {
            // A character the table lacks draws nothing and advances 4 columns.
            x = static_cast<uint8_t>(x + 4);
            continue;
        }
        for (int column = 0; column <= glyph->columnCount; ++column, ++x) {
            const uint8_t bits = column < glyph->columnCount ? glyph->columns[column] : 0;
            for (int bit = 5; bit >= 1; --bit) {
                const bool lit = (bits >> bit & 1) != 0;
                // Bit 5 is drawn at row y - 1 and bit 1 at row y + 3. x and the row wrap as 8-bit
                // values.
                PutPixel(x, static_cast<uint8_t>(y + 4 - bit), lit != inverse ? PixelSet : PixelClear);
            }
        }
    }
}

// Texts of the tiny font, its glyphs drawn in bands of columns, give the
// pixels of the same texts drawn point by point: anywhere on the frame, off
// its edges, wrapping past 255, with characters the font lacks among them.
TEST_F(TextTest, TinyTextAnywhereIsItsGlyphsPixelByPixel)
{
    // 'x' and '#' are added beside every character of the table.
    std::string characters = "x#";
    for (const TinyGlyph &glyph : TinyFont) {
        characters += glyph.character;
    }
    std::mt19937 random(23);
    for (int trial = 0; trial < 4000; ++trial) {
        const uint8_t x = static_cast<uint8_t>(trial % 2 == 0 ? random() % LcdWidth : random());
        // Values 0 to 65 let cells hang past both edges: y 0 puts the first row at 255.
        const uint8_t y = static_cast<uint8_t>(trial % 2 == 0 ? random() % (LcdHeight + 2) : random());
        // An inverse of 2 is drawn, yet the reference receives true, because any non-zero value
        // counts.
        const uint8_t inverse = static_cast<uint8_t>(random() % 3);
        std::string text(1 + random() % 8, ' ');
        for (char &c : text) {
            c = characters[random() % characters.size()];
        }
        ASSERT_TRUE(SameAsReference(random, [&] { ReferenceTinyText(x, y, text, inverse != 0); },
                                    [&] { DrawTinyText(x, y, text.c_str(), inverse); }))
            << "\"" << text << "\" at " << int{x} << "," << int{y} << " inverse " << int{inverse};
    }
}

TEST_F(TextTest, NonZeroTinyInverseCounts)
{
    // An inverse of 2 behaves as 1.
    DrawTinyText(0, 1, "<", 2);
    EXPECT_EQ(Block(0, 0, 4, 5), Inverted(Blank(4, 5)));
}

// --- centring -------------------------------------------------------------

TEST_F(TextTest, CentringSubtractsHalfTheWidthInEightBits)
{
    const struct {
        uint8_t centre;
        std::string text;
        uint8_t start;
    } large[] = {
        {84, "ABCDEFGHI", 48},
        {64, "0123456789ABCDEF", 0},
        {64, "QVX-7T", 40},
        {234, "QVX-7T", 210},          // a centre left of the display
        {10, "QVX-7T", 242},
        {64, std::string(260, 'A'), 48},  // the length counts in 8 bits too
    };
    // The start is centre minus half of length times 8, computed in 8 bits. For example, 84 - 9 *
    // 8 / 2 = 48, and 10 - 24 wraps to 242. A 260-character text counts as length 4, so 64 - 16 =
    // 48.
    for (const auto &test : large) {
        ClearFrame();
        DrawText(test.start, 8, test.text.c_str(), 1, 0);
        const FrameImage expected = CurrentFrame();
        ClearFrame();
        DrawTextCentered(test.centre, 8, test.text.c_str(), 1, 0);
        EXPECT_EQ(CurrentFrame(), expected) << test.text << " on " << int{test.centre};
    }

    const struct {
        uint8_t centre;
        std::string text;
        uint8_t start;
    } small[] = {
        {64, "www.quorveltanis.com", 4},
        {64, "2.00", 52},
        {65, "ABC", 56},
        {2, "AB", 252},
    };
    // The small font uses 6 columns per character: 64 - 20 * 6 / 2 = 4, 65 - 3 * 6 / 2 = 56, and 2
    // - 6 wraps to 252.
    for (const auto &test : small) {
        ClearFrame();
        DrawSmallText(test.start, 8, test.text.c_str(), 1);
        const FrameImage expected = CurrentFrame();
        ClearFrame();
        DrawSmallTextCentered(test.centre, 8, test.text.c_str(), 1);
        EXPECT_EQ(CurrentFrame(), expected) << test.text << " on " << int{test.centre};
    }
}

// --- what draws nothing ---------------------------------------------------

TEST_F(TextTest, EmptyTextDrawsNothing)
{
    // A pattern ground shows any write, and the flags are set to their active values so that even
    // inverse or tall drawing must do nothing for empty text.
    std::memset(FrameBuffer, 0x5A, sizeof FrameBuffer);
    const FrameImage before = CurrentFrame();
    DrawText(10, 10, "", 1, 1);
    DrawTextCentered(64, 10, "", 1, 1);
    DrawSmallText(10, 10, "", 0);
    DrawSmallTextCentered(64, 10, "", 0);
    DrawTinyText(10, 10, "", 1);
    EXPECT_EQ(CurrentFrame(), before);
}

// A character a font lacks leaves the frame alone, whatever the inverse
// setting, and the next one lands where it would after a character of the
// font's usual width.
TEST_F(TextTest, CharactersOutsideAFontDrawNothingAndAdvance)
{
    const struct {
        const char *name;
        int advance;
        std::string missing;
        // Each font has its own codes to test and its usual advance: 8, 6 or 4 columns.
        void (*draw)(uint8_t x, const char *text);
    } fonts[] = {
        {"8x8", 8, "\x01\x1F\x8B\xC8\xFF", [](uint8_t x, const char *text) { DrawText(x, 8, text, 1, 1); }},
        {"5x7", 6, "\x01\x1F\x80\x82\xFF", [](uint8_t x, const char *text) { DrawSmallText(x, 8, text, 0); }},
        {"tiny", 4, "\x01 AZaz\x80\xFF", [](uint8_t x, const char *text) { DrawTinyText(x, 8, text, 1); }},
    };
    for (const auto &font : fonts) {
        for (char missing : font.missing) {
            const char lone[] = {missing, '\0'};
            for (uint8_t ground : {0x00, 0xFF}) {
                std::memset(FrameBuffer, ground, sizeof FrameBuffer);
                const FrameImage before = CurrentFrame();
                font.draw(10, lone);
                EXPECT_EQ(CurrentFrame(), before) << font.name << " code " << int{static_cast<uint8_t>(missing)};
            }

            ClearFrame();
            // Drawing "1", the missing code and "1" must match two lone "1"s placed two advances
            // apart.
            font.draw(10, "1");
            font.draw(static_cast<uint8_t>(10 + 2 * font.advance), "1");
            const FrameImage expected = CurrentFrame();
            ClearFrame();
            const char text[] = {'1', missing, '1', '\0'};
            font.draw(10, text);
            EXPECT_EQ(CurrentFrame(), expected) << font.name << " code " << int{static_cast<uint8_t>(missing)};
        }
    }
}

// Every code either draws its glyph or nothing at all; run under the
// sanitizers this also shows that no code reads outside a table.
TEST_F(TextTest, EveryCodeDrawsItsGlyphOrNothing)
{
    for (int code = 1; code <= 255; ++code) {
        const char text[] = {static_cast<char>(code), '\0'};

        ClearFrame();
        DrawText(0, 0, text, 1, 0);
        // At double height only codes 33 to 138 light anything; the space and every code above 138
        // stay blank.
        EXPECT_EQ(CountSet() != 0, code > 32 && code <= 138) << "8x8 code " << code;

        ClearFrame();
        DrawSmallText(0, 1, text, NoInverse);
        // In the small font, codes 33 to 127 light pixels.
        EXPECT_EQ(CountSet() != 0, code > 32 && code <= 127) << "5x7 code " << code;

        // On a full frame, a tiny glyph's opaque cell clears at least its blank column. Any change
        // in the count therefore means the code is in the table.
        FillFrame();
        DrawTinyText(0, 1, text, 0);
        const bool inFont = FindTinyGlyph(static_cast<char>(code)) != nullptr;
        EXPECT_EQ(CountSet() != LcdWidth * LcdHeight, inFont) << "tiny code " << code;
    }
}

}  // namespace
