/*
 * Checks three bitmap fonts byte for byte against expected glyphs and against shape rules that
 * hold across whole ranges of codes. Glyph8x8 and Glyph5x7 cut one glyph out of a flat table of
 * column bytes: the start is the code minus the table's first code, times the glyph width. Blank
 * and RowsUsed reduce a glyph to two facts: whether every column is zero, and the OR of all its
 * columns. Bit n of a column byte is row n, so the OR shows which rows the glyph touches anywhere.
 * The tiny font is reached only through FindTinyGlyph, which returns null for characters it does
 * not hold.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/graphics/font5x7.h"
#include "firmware/graphics/font8x8.h"
#include "firmware/graphics/tiny_font.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One character code paired with the column bytes its glyph must hold, one byte per column from
// left to right.
struct SymbolCase {
    int code;
    Bytes columns;
};

// Callers must pass a code the table holds, because the offset is not range-checked. With a cell
// width of 8, the glyph for a code sits (code - Font8x8FirstCode) * 8 bytes into the table.
Bytes Glyph8x8(int code)
{
    const auto first = Font8x8.begin() + (code - Font8x8FirstCode) * Font8x8CellWidth;
    return Bytes(first, first + Font8x8CellWidth);
}

Bytes Glyph5x7(int code)
{
    const auto first = Font5x7.begin() + (code - Font5x7FirstCode) * Font5x7GlyphWidth;
    return Bytes(first, first + Font5x7GlyphWidth);
}

// An empty vector also counts as blank, since the loop never runs.
bool Blank(const Bytes &columns)
{
    for (uint8_t column : columns) {
        if (column != 0) {
            return false;
        }
    }
    return true;
}

// For example, columns 0x01 and 0x40 give 0x41, meaning the glyph touches row 0 and row 6.
uint8_t RowsUsed(const Bytes &columns)
{
    uint8_t rows = 0;
    for (uint8_t column : columns) {
        rows |= column;
    }
    return rows;
}

// Only capitals and digits must fill the full letter height; lowercase letters and punctuation may
// be shorter.
const std::string CapitalsAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

TEST(Font8x8Test, SymbolGlyphsHoldTheInstrumentsBytes)
{
    const SymbolCase symbols[] = {
        {123, {0x20, 0x30, 0x38, 0x3C, 0x38, 0x30, 0x20, 0x00}},  // up button
        {124, {0x00, 0x00, 0x06, 0x09, 0x09, 0x06, 0x00, 0x00}},  // degree
        {125, {0x04, 0x0C, 0x1C, 0x3C, 0x1C, 0x0C, 0x04, 0x00}},  // down button
        {126, {0x1C, 0x3E, 0x63, 0x63, 0x63, 0x2A, 0x0C, 0x0E}},  // knob
        {127, {0x04, 0x06, 0x02, 0x06, 0x04, 0x06, 0x02, 0x00}},  // tilde
        {128, {0x06, 0x09, 0x09, 0x06, 0x70, 0x88, 0x88, 0x00}},  // degrees Celsius
        {129, {0x06, 0x09, 0x09, 0x06, 0xF8, 0x28, 0x08, 0x00}},  // degrees Fahrenheit
        {130, {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00}},
        {131, {0x00, 0x00, 0x00, 0xF8, 0xF8, 0x18, 0x18, 0x18}},
        {132, {0x18, 0x18, 0x18, 0xF8, 0xF8, 0x00, 0x00, 0x00}},
        {133, {0x00, 0x00, 0x00, 0x1F, 0x1F, 0x18, 0x18, 0x18}},
        {134, {0x18, 0x18, 0x18, 0x1F, 0x1F, 0x00, 0x00, 0x00}},
        {135, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
        {136, {0x18, 0x18, 0x18, 0x1E, 0x1E, 0x18, 0x18, 0x18}},
        {137, {0x18, 0x18, 0x18, 0xFF, 0xFF, 0x18, 0x18, 0x18}},
        {138, {0x00, 0x00, 0x06, 0x09, 0x09, 0x06, 0x00, 0x00}},  // degree again
    };
    for (const SymbolCase &symbol : symbols) {
        EXPECT_EQ(Glyph8x8(symbol.code), symbol.columns) << "code " << symbol.code;
    }
}

TEST(Font8x8Test, ConventionalGlyphsKeepTheCellGeometry)
{
    // Codes 32 to 122 run from space to 'z'. Column 7 must stay empty as the gap between letters,
    // and space is the only blank glyph.
    for (int code = 32; code <= 122; ++code) {
        const Bytes glyph = Glyph8x8(code);
        EXPECT_EQ(glyph[7], 0) << "column 7 of code " << code << " keeps letters apart";
        EXPECT_EQ(Blank(glyph), code == ' ') << "code " << code;
    }
    for (char c : CapitalsAndDigits) {
        const uint8_t rows = RowsUsed(Glyph8x8(c));
        // Mask 0x80 is row 7, the descender row. Mask 0x41 requires both row 0 and row 6, so each
        // capital and digit spans the full seven-row height.
        EXPECT_EQ(rows & 0x80, 0) << c << " reaches the descender row";
        EXPECT_EQ(rows & 0x41, 0x41) << c << " does not span rows 0 to 6";
    }
}

TEST(Font8x8Test, OnlyDescendersReachTheLastRow)
{
    // The check runs both ways: a glyph must reach row 7 exactly when it is in this list. A new
    // descender therefore has to be added here.
    const std::string descending = "gjpqy,_";
    for (int code = 32; code <= 122; ++code) {
        const bool reaches = (RowsUsed(Glyph8x8(code)) & 0x80) != 0;
        EXPECT_EQ(reaches, descending.find(static_cast<char>(code)) != std::string::npos)
            << "code " << code << " '" << static_cast<char>(code) << "'";
    }
}

TEST(Font5x7Test, SymbolGlyphsHoldTheInstrumentsBytes)
{
    const SymbolCase symbols[] = {
        {124, {0x00, 0x30, 0x48, 0x48, 0x30}},  // degree
        {125, {0x39, 0x46, 0x40, 0x46, 0x39}},  // omega
        {126, {0x08, 0x04, 0x02, 0x04, 0x08}},  // small v
        {127, {0x39, 0x46, 0x40, 0x46, 0x39}},  // omega again
        {128, {0x10, 0x30, 0x7F, 0x30, 0x10}},  // arrow up
        {129, {0x04, 0x06, 0x7F, 0x06, 0x04}},  // arrow down
        {130, {0x14, 0x36, 0x7F, 0x36, 0x14}},  // arrow up and down
    };
    for (const SymbolCase &symbol : symbols) {
        EXPECT_EQ(Glyph5x7(symbol.code), symbol.columns) << "code " << symbol.code;
    }
}

// The 5x7 font has only seven rows, so bit 7 must be clear for every code in its table. As in the
// 8x8 font, space is its only blank glyph.
TEST(Font5x7Test, EveryGlyphFitsSevenRows)
{
    for (int code = Font5x7FirstCode; code <= Font5x7LastCode; ++code) {
        const Bytes glyph = Glyph5x7(code);
        EXPECT_EQ(RowsUsed(glyph) & 0x80, 0) << "code " << code;
        EXPECT_EQ(Blank(glyph), code == ' ') << "code " << code;
    }
}

TEST(TinyFontTest, EveryGlyphHoldsTheInstrumentsColumns)
{
    const struct {
        char character;
        Bytes columns;
    } glyphs[] = {
        {'0', {0x3E, 0x22, 0x3E}}, {'1', {0x00, 0x3E, 0x00}}, {'2', {0x2E, 0x2A, 0x3A}},
        {'3', {0x2A, 0x2A, 0x3E}}, {'4', {0x38, 0x08, 0x3E}}, {'5', {0x3A, 0x2A, 0x2E}},
        {'6', {0x3E, 0x2A, 0x2E}}, {'7', {0x20, 0x20, 0x3E}}, {'8', {0x3E, 0x2A, 0x3E}},
        {'9', {0x38, 0x28, 0x3E}}, {':', {0x08, 0x1C, 0x08}}, {';', {0x08, 0x08, 0x08}},
        {'<', {0x00, 0x00, 0x00}}, {'.', {0x00, 0x02, 0x00}}, {'t', {0x10, 0x3E, 0x12}},
        {'K', {0x3E, 0x08, 0x14, 0x22}}, {'N', {0x3E, 0x18, 0x0C, 0x3E}},
        {'M', {0x3E, 0x10, 0x08, 0x10, 0x3E}}, {'m', {0x0E, 0x08, 0x0E, 0x08, 0x0E}},
    };
    // Ties the expectation list to the font's glyph count. A glyph added to the font then fails to
    // compile until it is listed here.
    static_assert(std::size(glyphs) == TinyFontGlyphs);
    for (const auto &expected : glyphs) {
        const TinyGlyph *glyph = FindTinyGlyph(expected.character);
        ASSERT_NE(glyph, nullptr) << expected.character;
        // Tiny glyphs differ in width (three, four or five columns), so the comparison takes
        // columnCount from the glyph itself.
        EXPECT_EQ(Bytes(glyph->columns, glyph->columns + glyph->columnCount), expected.columns) << expected.character;
    }
}

TEST(TinyFontTest, CharactersOutsideTheFontHaveNoGlyph)
{
    // The string ends with bytes 0x7F, 0x80 and 0xFF, which are negative where char is signed.
    // They are printed as int so a failure names them readably.
    for (char c : std::string(" AZakz/=>-+,\x7F\x80\xFF")) {
        EXPECT_EQ(FindTinyGlyph(c), nullptr) << static_cast<int>(c);
    }
}

}  // namespace
