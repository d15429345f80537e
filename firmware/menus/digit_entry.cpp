/*
 * Runs the digit-entry screens: each pass draws the headings, the digits and any extra drawing,
 * then either steps the digit under the cursor or moves on to the next digit, or completes on the
 * last one. The digits live in UiState.EntryDigits, shared with LoadEntryDigits and EntryValue,
 * which turn a number into digits and back. A screen loads its digits before it opens, and its
 * completion reads them back.
 */
#include "firmware/menus/digit_entry.h"

#include "firmware/graphics/text.h"
#include "firmware/graphics/text_writer.h"
#include "firmware/state/ui_state.h"

namespace {

constexpr uint8_t HeadingCentre = 64;
// The registers hold uint8_t, so their size in bytes is also their count.
constexpr uint8_t EntryDigitCount = sizeof UiState.EntryDigits;

// A screen never has more digits than there are registers.
uint8_t DigitCount(const DigitEntry &entry)
{
    return entry.DigitX.size() < EntryDigitCount ? static_cast<uint8_t>(entry.DigitX.size()) : EntryDigitCount;
}

void Draw(const DigitEntry &entry)
{
    for (const EntryHeading &heading : entry.Headings) {
        DrawTextCentered(HeadingCentre, heading.Y, heading.Text, heading.DoubleHeight, 0);
    }
    for (uint8_t index = 0; index < DigitCount(entry); ++index) {
        TextBuffer text;
        TextWriter(text).Number(UiState.EntryDigits[index]);
        // Digits are double height, and the one at CursorLine is inverse.
        DrawText(entry.DigitX[index], entry.DigitY, text, 1, index == UiState.CursorLine ? 1 : 0);
    }
    if (entry.DrawExtra != nullptr) {
        entry.DrawExtra();
    }
}

void Step(const DigitEntry &entry, uint8_t index, bool raise)
{
    uint8_t &digit = UiState.EntryDigits[index];
    const uint8_t highest = entry.Highest != nullptr ? entry.Highest(index) : 9;
    if (raise) {
        // Both directions go round, so with a highest of 5, raising 5 gives 0 and lowering 0 gives
        // 5. A digit already above the highest, such as 7, also goes to 0 when raised.
        digit = digit >= highest ? 0 : static_cast<uint8_t>(digit + 1);
    } else {
        digit = digit == 0 ? highest : static_cast<uint8_t>(digit - 1);
    }
    UiState.EntryChanged = 1;
    if (entry.AfterChange != nullptr) {
        entry.AfterChange();
    }
}

void HandleKey(const DigitEntry &entry)
{
    const uint8_t count = DigitCount(entry);
    if (count == 0) {
        return;
    }
    // The count is at least 1 here, so last cannot wrap below 0.
    const uint8_t last = static_cast<uint8_t>(count - 1);
    const uint8_t index = UiState.CursorLine;
    switch (UiState.PendingKey) {
    case KeySelect:
        if (index < last) {
            ++UiState.CursorLine;
        } else if (entry.Complete != nullptr) {
            entry.Complete();
        }
        break;
    case KeyKnobCw:
    case KeyLeft:
    case KeyKnobCcw:
    case KeyRight:
        // A CursorLine past the digits makes the stepping keys do nothing.
        if (index <= last) {
            Step(entry, index, UiState.PendingKey == KeyKnobCw || UiState.PendingKey == KeyLeft);
        }
        break;
    default:
        break;
    }
}

}  // namespace

void RunDigitEntry(const DigitEntry &entry)
{
    Draw(entry);
    if (UiState.PendingKey == KeyNone) {
        return;
    }
    HandleKey(entry);
    UiState.PendingKey = KeyNone;
}

uint32_t EntryValue(uint8_t first, uint8_t count)
{
    uint32_t value = 0;
    // Reading stops at the end of the registers: digits 1, 2, 3, 4 from index 0 with a count of 4
    // give 1234.
    for (uint8_t index = first; index < first + count && index < EntryDigitCount; ++index) {
        value = value * 10 + UiState.EntryDigits[index];
    }
    return value;
}

uint32_t ShownInDigits(uint32_t value, uint8_t count)
{
    uint32_t largest = 0;
    // This builds 10^count - 1, so a count of 4 gives 9999 and 10000 shows as 9999. The bound
    // keeps it from overflowing, and a count of 0 shows every value as 0.
    for (uint8_t digit = 0; digit < count && largest < UINT32_MAX / 10; ++digit) {
        largest = largest * 10 + 9;
    }
    return value < largest ? value : largest;
}

void LoadEntryDigits(uint32_t value, uint8_t first, uint8_t count)
{
    UiState.EntryChanged = 0;
    uint32_t rest = ShownInDigits(value, count);
    // The digits are filled from the rightmost leftward, so 42 in four digits gives 0, 0, 4, 2. An
    // index past the registers is skipped, but its digit is still divided away, so the digits that
    // are written keep their places.
    for (uint8_t index = static_cast<uint8_t>(first + count); index > first; --index) {
        if (index <= EntryDigitCount) {
            UiState.EntryDigits[index - 1] = static_cast<uint8_t>(rest % 10);
        }
        rest /= 10;
    }
}
