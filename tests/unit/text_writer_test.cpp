/*
 * Checks TextWriter against snprintf: each number, fixed-point value and chain of pieces it writes
 * must match, character for character, what snprintf prints of the same value into an equal
 * TextBuffer. Written runs a writer over a buffer and returns its text, while Printed gives the
 * reference. Values supplies edge and random inputs from fixed seeds, so a failure repeats on
 * every run.
 */
#include "firmware/graphics/text_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Written(void (*write)(TextWriter &))
{
    TextBuffer buffer;
    // The 'X' fill leaves no stray terminator, so the returned string ends only where the writer
    // put one.
    std::fill(std::begin(buffer), std::end(buffer), 'X');
    TextWriter writer(buffer);
    write(writer);
    return buffer;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename... Values>
std::string Printed(const char *format, Values... values)
{
    TextBuffer buffer;
    // snprintf cuts at one less than sizeof buffer and still terminates, which is the cut the
    // writer must match.
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}
#pragma GCC diagnostic pop

// Values around every edge a number has: zero, the signs, a digit more, the
// ends of 32 and 64 bits; then random ones of every size.
std::vector<int64_t> Values(std::mt19937_64 &random, int count)
{
    std::vector<int64_t> values = {0, 1, -1, 5, -5, 9, -9, 10, -10, 99, -99, 100, -100, 1013, -1013,
                                   INT32_MAX, INT32_MIN, UINT32_MAX, INT64_MAX, INT64_MIN};
    while (static_cast<int>(values.size()) < count) {
        const int64_t value = static_cast<int64_t>(random());
        // Shifting right by 0 to 63 bits spreads the random values over every length, from full
        // 64-bit numbers down to 0 or -1.
        values.push_back(value >> (random() % 64));
    }
    return values;
}

TEST(TextWriterTest, NumbersAreWhatPrintfPrints)
{
    std::mt19937_64 random(29);
    for (int64_t value : Values(random, 20000)) {
        for (int width : {0, 1, 2, 4, 5, 12, 25, 40}) {
            TextBuffer text;
            TextWriter(text).Number(value, width);
            // The star takes the width before the value; widths 0 and 1 are narrower than any
            // number, and 40 is wider than the buffer holds.
            ASSERT_EQ(std::string(text), Printed("%*" PRId64, width, value)) << value << " width " << width;
            TextWriter(text).Number(value, width, '0');
            ASSERT_EQ(std::string(text), Printed("%0*" PRId64, width, value)) << value << " width " << width;
        }
    }
}

// The fixed-point forms stand for the floating-point formats the texts were
// once printed with: a value times 0.01 or 0.1, or divided by 10.
TEST(TextWriterTest, FixedPointIsWhatPrintfPrintsOfTheQuotient)
{
    std::mt19937_64 random(31);
    for (int64_t wide : Values(random, 200000)) {
        // Fixed takes 32 bits, so each 64-bit value is narrowed and the 64-bit edges land on other
        // 32-bit values.
        const auto value = static_cast<int32_t>(wide);
        for (int width : {0, 4}) {
            TextBuffer text;
            TextWriter(text).Fixed(value, 2, width);
            ASSERT_EQ(std::string(text), Printed("%*.2f", width, static_cast<double>(value) * 0.01)) << value;
            TextWriter(text).Fixed(value, 1, width);
            ASSERT_EQ(std::string(text), Printed("%*.1f", width, static_cast<double>(value) * 0.1)) << value;
            // The writer's one text is held to both ways of forming the tenth, two doubles that
            // can round apart.
            ASSERT_EQ(std::string(text), Printed("%*.1f", width, static_cast<double>(value) / 10)) << value;
            TextWriter(text).Fixed(value, 0, width);
            // With no decimals Fixed writes the plain integer, with no point.
            ASSERT_EQ(std::string(text), Printed("%*d", width, value)) << value;
        }
    }
}

// Pieces follow one another, and the text stops at 31 characters wherever
// that falls, as snprintf stops it.
TEST(TextWriterTest, PiecesFollowOnAndStopAtThirtyOneCharacters)
{
    const std::string longText(40, 'a');
    EXPECT_EQ(Written([](TextWriter &w) { w.Number(7).Char(':').Text(" ").Number(5, 2, '0').Char('.').Number(9, 2, '0'); }),
              "7: 05.09");
    EXPECT_EQ(Written([](TextWriter &w) { w.Text(std::string(40, 'a').c_str()); }), Printed("%s", longText.c_str()));
    EXPECT_EQ(Written([](TextWriter &w) { w.Text("MAX: ").Text(std::string(30, '9').c_str()); }),
              Printed("MAX: %s", std::string(30, '9').c_str()));
    // 29 letters leave two places, so only "-1" of the number is kept.
    EXPECT_EQ(Written([](TextWriter &w) { w.Text(std::string(29, 'a').c_str()).Number(-12345); }),
              Printed("%s%d", std::string(29, 'a').c_str(), -12345));
    // 27 letters and the 8-wide " -123.45" make 35 characters, so only " -12" of the number
    // survives.
    EXPECT_EQ(Written([](TextWriter &w) { w.Text(std::string(27, 'a').c_str()).Fixed(-12345, 2, 8); }),
              Printed("%s%8.2f", std::string(27, 'a').c_str(), -123.45));
    // Forty zeros fill all 31 places, so the 'x' after them is dropped.
    EXPECT_EQ(Written([](TextWriter &w) { w.Number(3, 40, '0').Char('x'); }), std::string(31, '0'));
    // Writing nothing must still end the text, so constructing the writer has to put a terminator
    // over the 'X' fill.
    EXPECT_EQ(Written([](TextWriter &) {}), "");
}

}  // namespace
