/*
 * Builds a text in a caller's TextBuffer through a running length, each character going through
 * Char, which stops at 31 and keeps the terminator after the last one. Number and Fixed both end
 * in Decimal.
 */
#include "firmware/graphics/text_writer.h"

#include <algorithm>

TextWriter::TextWriter(TextBuffer &buffer) : buffer_(buffer)
{
    buffer_[0] = '\0';
}

TextWriter &TextWriter::Char(char character)
{
    // Characters past the 31st are dropped silently.
    if (length_ < TextBufferSize - 1) {
        buffer_[length_++] = character;
        buffer_[length_] = '\0';
    }
    return *this;
}

TextWriter &TextWriter::Text(const char *text)
{
    for (; *text != '\0' && length_ < TextBufferSize - 1; ++text) {
        Char(*text);
    }
    return *this;
}

TextWriter &TextWriter::Number(int64_t value, int width, char pad)
{
    return Decimal(value, 0, width, pad);
}

TextWriter &TextWriter::Fixed(int64_t value, int decimals, int width)
{
    return Decimal(value, decimals, width, ' ');
}

TextWriter &TextWriter::Decimal(int64_t value, int decimals, int width, char pad)
{
    // The digits from the last one back, at least one before the point;
    // the magnitude is taken unsigned so that the most negative value has one.
    constexpr int MostDecimals = 9;
    decimals = std::clamp(decimals, 0, MostDecimals);
    char digits[20 + 1 + MostDecimals];
    int count = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        // For 5 with two decimals the loop stores 5, 0, '.', 0 and stops at four, read back as
        // 0.05; the count test keeps one digit before the point.
        if (decimals > 0 && count == decimals) {
            digits[count++] = '.';
        }
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || count <= decimals);

    const bool negative = value < 0;
    // Spaces go before the sign and zeros after it: -7 in width 3 with pad '0' leaves one fill,
    // printed as -07.
    int fill = width - count - (negative ? 1 : 0);
    if (pad != '0') {
        for (; fill > 0; --fill) {
            Char(' ');
        }
    }
    if (negative) {
        Char('-');
    }
    for (; fill > 0; --fill) {
        Char('0');
    }
    while (count > 0) {
        Char(digits[--count]);
    }
    return *this;
}
