#pragma once

#include <cstdint>

#include "firmware/graphics/text.h"

// Builds a text in a TextBuffer piece by piece, each piece written exactly as
// printf writes it, and cut at 31 characters as snprintf cuts it. The texts
// a screen draws on every pass are built this way: printf reads its format
// anew on every call, which costs more than drawing the text.
class TextWriter {
public:
    // Starts the buffer empty.
    explicit TextWriter(TextBuffer &buffer);

    // "%s"
    TextWriter &Text(const char *text);

    // "%c"
    TextWriter &Char(char character);

    // "%d" of any integer, "%u" and "%lld" alike; a width right-aligns it
    // ("%5d"), and a pad of '0' fills with zeros after the sign ("%02d").
    TextWriter &Number(int64_t value, int width = 0, char pad = ' ');

    // A fixed-point value with that many decimals (0 to 9), as "%.2f" prints
    // the value divided by 100 (and "%4.2f" with a width): the division in
    // floating point lands so close to the decimal that printf's rounding
    // gives exactly these digits, for any 32-bit value.
    TextWriter &Fixed(int64_t value, int decimals, int width = 0);

private:
    TextWriter &Decimal(int64_t value, int decimals, int width, char pad);

    TextBuffer &buffer_;
    int length_ = 0;
};
