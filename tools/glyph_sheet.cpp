// qvx7-glyph-sheet FILE.png: every glyph of the instrument's fonts, drawn by
// the firmware's own routines and enlarged, with its code above it, so that
// the art can be reviewed by eye. Each section is one kind of glyph; a new
// kind of art is one more entry in Sections.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "firmware/graphics/big_digits.h"
#include "firmware/graphics/font5x7.h"
#include "firmware/graphics/font8x8.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/huge_digits.h"
#include "firmware/graphics/icons.h"
#include "firmware/graphics/text.h"
#include "firmware/graphics/tiny_font.h"
#include "host/lcd_colours.h"
#include "host/png_file.h"

namespace {

static_assert(sizeof(RgbColour) == 3, "the sheet's pixels are handed to the PNG writer as bytes");

constexpr RgbColour Paper{255, 255, 255};
constexpr RgbColour Ink{40, 40, 40};
// The cells show the LCD in the window's own colours, with a darker line
// between pixels.
constexpr RgbColour LcdGrid{150, 164, 178};

constexpr int SheetWidth = 720;
constexpr int Margin = 16;
constexpr int Gap = 10;        // between cells
constexpr int Scale = 5;       // sheet pixels per display pixel in a cell
constexpr int LabelScale = 2;  // for the titles and numbers
constexpr int TitleRows = 8;
constexpr int LabelHeight = (TinyFontHeight + 1) * LabelScale;

// One section of the sheet: a grid of items, each drawn by `draw` into a
// cleared frame with its top-left corner at (0, 0), of which the block of
// width x height pixels is shown.
struct Section {
    const char *title;
    std::vector<int> items;  // passed to draw and written above the cell
    int width;
    int height;
    void (*draw)(int item);
};

std::vector<int> Codes(int first, int last)
{
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) {
        codes.push_back(code);
    }
    return codes;
}

std::vector<int> TinyCodes()
{
    std::vector<int> codes;
    for (const TinyGlyph &glyph : TinyFont) {
        codes.push_back(static_cast<unsigned char>(glyph.character));
    }
    return codes;
}

// A text of one character.
struct Character {
    explicit Character(int code) : text{static_cast<char>(code), '\0'} {}
    char text[2];
};

// The small-text routine takes its codes as signed bytes and cannot reach the
// last three glyphs, so the sheet reads that font's table itself.
void DrawFont5x7Glyph(int code)
{
    const uint8_t *glyph = &Font5x7[(code - Font5x7FirstCode) * Font5x7GlyphWidth];
    for (int x = 0; x < Font5x7GlyphWidth; ++x) {
        for (int bit = 0; bit < 7; ++bit) {
            if ((glyph[x] & PixelMask[bit]) != 0) {
                PutPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(6 - bit), PixelSet);
            }
        }
    }
}

// An icon always lands at its fixed place on the display; the sheet moves it
// to the corner of the frame like every other item.
void DrawIconAtCorner(int index)
{
    DrawIcon(static_cast<uint8_t>(index));
    const int top = index == 3 ? 8 : 16;
    bool picture[IconSize][IconSize];
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            picture[y][x] = GetPixel(static_cast<uint8_t>(10 + x), static_cast<uint8_t>(top + y));
        }
    }
    ClearFrame();
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            PutPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), picture[y][x] ? PixelSet : PixelClear);
        }
    }
}

std::vector<int> Numerals(std::vector<int> signs)
{
    const std::vector<int> digits = Codes('0', '9');
    signs.insert(signs.end(), digits.begin(), digits.end());
    return signs;
}

const Section Sections[] = {
    {"8x8 font", Codes(Font8x8FirstCode, Font8x8LastCode), 8, 8,
     [](int code) { DrawText(0, 0, Character(code).text, 0, 0); }},
    {"5x7 font", Codes(Font5x7FirstCode, Font5x7LastCode), 6, 7, DrawFont5x7Glyph},
    // Drawn one row down: the font's cells begin one row above the text.
    {"tiny font", TinyCodes(), 6, 5, [](int code) { DrawTinyText(0, 1, Character(code).text, 0); }},
    {"big digits", Numerals({'-', '.'}), BigDigitWidth, BigDigitHeight,
     [](int code) { DrawBigDigits(0, 0, Character(code).text); }},
    {"huge digits", Numerals({'+', '-', '.'}), HugeDigitWidth, HugeDigitHeight,
     [](int code) { DrawHugeDigits(0, 0, Character(code).text); }},
    {"icons", Codes(0, IconCount - 1), IconSize, IconSize, DrawIconAtCorner},
};

class Sheet {
public:
    void Add(const Section &section)
    {
        ClearFrame();
        DrawSmallText(0, 1, section.title, 100);
        Print(Margin, top_, LcdWidth, TitleRows);
        top_ += TitleRows * LabelScale + Gap;

        const int cellWidth = section.width * Scale + 1;
        const int cellHeight = section.height * Scale + 1;
        const int perRow = std::max(1, (SheetWidth - 2 * Margin + Gap) / (cellWidth + Gap));
        int column = 0;
        for (int item : section.items) {
            const int left = Margin + column * (cellWidth + Gap);
            char number[8];
            std::snprintf(number, sizeof number, "%d", item);
            ClearFrame();
            DrawTinyText(0, 1, number, 0);
            Print(left, top_, LcdWidth, TinyFontHeight);
            ClearFrame();
            section.draw(item);
            Cell(left, top_ + LabelHeight, section.width, section.height);
            if (++column == perRow) {
                column = 0;
                top_ += LabelHeight + cellHeight + Gap;
            }
        }
        if (column != 0) {
            top_ += LabelHeight + cellHeight + Gap;
        }
        top_ += Gap;
    }

    bool Write(const char *path, std::string &error)
    {
        Grow(top_ + Margin);
        return WritePngFile(path, SheetWidth, height_, reinterpret_cast<const uint8_t *>(pixels_.data()), error);
    }

private:
    // The frame's top-left block, enlarged, as ink on the paper: the titles
    // and numbers are written in the instrument's own fonts.
    void Print(int left, int top, int width, int height)
    {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y))) {
                    Fill(left + x * LabelScale, top + y * LabelScale, LabelScale, LabelScale, Ink);
                }
            }
        }
    }

    // The frame's top-left block as an enlarged LCD with a line between pixels.
    void Cell(int left, int top, int width, int height)
    {
        Fill(left, top, width * Scale + 1, height * Scale + 1, LcdGrid);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool dark = GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
                Fill(left + x * Scale + 1, top + y * Scale + 1, Scale - 1, Scale - 1, dark ? LcdDarkColour : LcdClearColour);
            }
        }
    }

    void Fill(int left, int top, int width, int height, RgbColour colour)
    {
        Grow(top + height);
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < std::min(left + width, SheetWidth); ++x) {
                pixels_[static_cast<size_t>(y) * SheetWidth + x] = colour;
            }
        }
    }

    void Grow(int height)
    {
        if (height <= height_) {
            return;
        }
        height_ = height;
        pixels_.resize(static_cast<size_t>(height_) * SheetWidth, Paper);
    }

    int top_ = Margin;
    int height_ = 0;
    std::vector<RgbColour> pixels_;
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    Sheet sheet;
    for (const Section &section : Sections) {
        sheet.Add(section);
    }
    std::string error;
    if (!sheet.Write(argv[1], error)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    return 0;
}
