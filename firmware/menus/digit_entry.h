#pragma once

#include <cstdint>
#include <span>

// The digit-entry screens: a few headings above a row of single decimal
// digits, UiState.EntryDigits 0 onward, entered one at a time from the left.
// UiState.CursorLine is the digit under entry, drawn inverse. The knob
// clockwise and the left button raise it, the knob anticlockwise and the
// right button lower it, going round; select moves on to the next digit, and
// on the last digit runs the screen's completion. No key goes back, and none
// leaves without completing.

// A heading line, centred on column 64, not inverse.
struct EntryHeading {
    const char *Text;
    uint8_t Y;
    uint8_t DoubleHeight;  // flag
};

using EntryAction = void (*)();

struct DigitEntry {
    std::span<const EntryHeading> Headings;
    std::span<const uint8_t> DigitX;           // one column per digit, leftmost first
    uint8_t DigitY;                            // digits are double height
    EntryAction DrawExtra = nullptr;           // a separator or a unit beside the digits
    uint8_t (*Highest)(uint8_t digit) = nullptr;  // a digit's maximum; 9 when not given
    EntryAction AfterChange = nullptr;         // after each step of a digit
    EntryAction Complete = nullptr;            // select on the last digit
};

// One pass of a digit-entry screen: draws it, then consumes the pending key.
void RunDigitEntry(const DigitEntry &entry);

// EntryDigits first to first + count - 1 read as one decimal number.
uint32_t EntryValue(uint8_t first, uint8_t count);

// What `count` digits show of a value: the value itself, or all nines for one
// they cannot hold.
uint32_t ShownInDigits(uint32_t value, uint8_t count);

// Writes ShownInDigits(value, count) into EntryDigits first onward, with
// leading zeros. UiState.EntryChanged is cleared here and set by every step
// of a digit, so a completion can tell digits the user changed from digits
// that still show what was loaded, whatever happened to the value since.
void LoadEntryDigits(uint32_t value, uint8_t first, uint8_t count);
