/*
 * Runs every setup list from its row table. Each pass runs BeforeDraw, draws the title, DONE and
 * the present rows, then turns the pending key into a cursor move, the start or end of editing, or
 * a change of the value. Fields of any width are reached through the ListField variant with
 * WithField and are handled as int64_t. UiState.CursorLine is the list index, with 0 for DONE, and
 * UiState.Editing says whether the row under it is being changed.
 */
#include "firmware/menus/list_screen.h"

#include <type_traits>

#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text_writer.h"
#include "firmware/measure/pressure_text.h"
#include "firmware/menus/menu_drawing.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"

namespace {

// Calls use(pointer) with the field's own pointer type, unless the row has
// no field.
template <typename Use>
void WithField(const ListField &field, Use use)
{
    // The monostate alternative is left out at compile time, and a null pointer is left out at run
    // time.
    std::visit(
        [&use](const auto &alternative) {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(alternative)>>) {
                if (alternative != nullptr) {
                    use(alternative);
                }
            }
        },
        field);
}

// Values are read and stepped as 64-bit numbers, so no step of a 32-bit
// field can overflow, and every comparison with a limit is exact.
int64_t Read(const ListField &field)
{
    int64_t number = 0;
    // A row with no field reads as 0.
    WithField(field, [&number](auto *value) { number = *value; });
    return number;
}

void Write(const ListField &field, int64_t number)
{
    // The cast narrows the number to the field's own width, so a row's limits must fit that field.
    WithField(field, [number](auto *value) { *value = static_cast<std::remove_pointer_t<decltype(value)>>(number); });
}

bool Present(const ListRow &row)
{
    // With ShownWhenSet 1 the row is present only while the flag is 1. With 0 it is present while
    // the flag is anything but 1, 2 included.
    return row.ShownFlag == nullptr || (*row.ShownFlag == 1) == (row.ShownWhenSet == 1);
}

// Rows before the first absent one.
uint8_t PresentRows(const ListScreen &list)
{
    uint8_t count = 0;
    // Counting stops at the first absent row, so every later row is absent whatever its own flag
    // says.
    while (count < list.Rows.size() && count < UINT8_MAX && Present(list.Rows[count])) {
        ++count;
    }
    return count;
}

// The lowest row the cursor reaches: the last present row that is not a
// readout, or DONE.
uint8_t LastRow(const ListScreen &list)
{
    // The search walks back from the last present row. For rows Number, Action, Readout, Readout
    // it passes indices 4 and 3 and returns 2. If every row is a readout it returns 0, and the
    // cursor stays on DONE.
    for (uint8_t index = PresentRows(list); index > 0; --index) {
        if (list.Rows[index - 1].Kind != RowKind::Readout) {
            return index;
        }
    }
    return 0;
}

// The row at a list index from 1 on, or nullptr for DONE and past the end.
const ListRow *RowAt(const ListScreen &list, uint8_t index)
{
    if (index == 0 || index > PresentRows(list)) {
        return nullptr;
    }
    return &list.Rows[index - 1];
}

const char *Label(const ListRow &row)
{
    return row.LabelFlag != nullptr && *row.LabelFlag == 1 ? row.SetLabel : row.Label;
}

void ShowValue(const ListRow &row, TextBuffer &text)
{
    // An empty string is what a Choice out of range or an Action row shows.
    text[0] = '\0';
    switch (row.Kind) {
    case RowKind::Toggle:
        // Any value other than 1 shows name 0.
        TextWriter(text).Text(row.Names[Read(row.Field) == 1 ? 1 : 0]);
        break;
    case RowKind::Choice: {
        const int64_t index = Read(row.Field);
        if (index < row.ChoiceCount) {
            TextWriter(text).Text(row.NameOf(static_cast<uint8_t>(index)));
        }
        break;
    }
    case RowKind::Number:
    case RowKind::Readout:
        row.Format(text, Read(row.Field));
        break;
    case RowKind::Action:
        break;
    }
}

int64_t Stepped(const ListRow &row, bool raise)
{
    const ListLimits limits = row.LimitsNow != nullptr ? row.LimitsNow() : row.Limits;
    // StepByTenAdjust with an AdjustStep of 10 steps by 100.
    const int64_t step = int64_t{row.Step.Amount} * (row.Step.TimesAdjustStep == 1 ? UiState.AdjustStep : 1);
    const int64_t value = Read(row.Field);
    // ListRow{} leaves Ends at its first enumerator, so numbers wrap unless StopsAtLimits was
    // used.
    const bool wrap = row.Ends == ListEnds::Wrap;
    if (raise) {
        const int64_t sum = value + step;
        // With limits {100, 19500}, value 19450 and step 100, the sum of 19550 is over the
        // maximum. A wrapping row gives 100, and a stopping row stays at 19450.
        return sum <= limits.Max ? sum : wrap ? limits.Min : value;
    }
    const int64_t difference = value - step;
    return difference >= limits.Min ? difference : wrap ? limits.Max : value;
}

void Change(const ListRow &row, bool raise)
{
    const int64_t value = Read(row.Field);
    switch (row.Kind) {
    case RowKind::Toggle:
        // Every key flips a toggle, and any value other than 1 becomes 1.
        Write(row.Field, value == 1 ? 0 : 1);
        break;
    case RowKind::Choice: {
        const int64_t last = row.ChoiceCount - 1;
        if (raise) {
            // With 3 names, raising 2 gives 0 and lowering 0 gives 2. An out-of-range 7 goes to 0
            // when raised and to 2 when lowered.
            Write(row.Field, value >= last ? 0 : value + 1);
        } else {
            Write(row.Field, value == 0 || value > last ? last : value - 1);
        }
        break;
    }
    case RowKind::Number:
        Write(row.Field, Stepped(row, raise));
        break;
    case RowKind::Action:
    case RowKind::Readout:
        return;
    }
    // This also runs when a stopping number stays at its limit.
    if (row.AfterChange != nullptr) {
        row.AfterChange();
    }
}

void Draw(const ListScreen &list)
{
    DrawScreenTitle(list.Title);
    // DONE is drawn only while CursorLine is below ListVisibleRows, and it is inverse while the
    // cursor is on it.
    if (UiState.CursorLine < ListVisibleRows) {
        DrawTextCentered(64, 8, "*** DONE ***", 0, UiState.CursorLine == 0 ? 1 : 0);
    }
    const uint8_t scroll = ListScroll();
    const uint8_t rows = PresentRows(list);
    for (uint8_t index = 1; index <= rows; ++index) {
        const ListRow &row = list.Rows[index - 1];
        TextBuffer value;
        ShowValue(row, value);
        // Each present row is drawn at its index minus ListScroll(), so every row shifts by the
        // same amount as the list scrolls.
        DrawMenuRow(0, static_cast<uint8_t>(index - scroll), Label(row), value);
    }
}

void Select(const ListScreen &list, const ListRow *row)
{
    if (UiState.CursorLine == 0) {
        // The main menu's cursor and screen are set before OnDone runs, so OnDone can still change
        // them.
        UiState.CursorLine = list.MenuItem;
        UiState.CurrentScreen = MainMenuScreen;
        UiState.Editing = 0;
        if (list.OnDone != nullptr) {
            list.OnDone();
        }
    } else if (row == nullptr || row->Kind == RowKind::Readout) {
        return;
    } else if (row->Kind == RowKind::Action) {
        if (row->Open != nullptr) {
            row->Open();
        }
    } else {
        // Select on the same row alternates between starting and ending editing.
        UiState.Editing = UiState.Editing == 1 ? 0 : 1;
    }
}

void HandleKey(const ListScreen &list)
{
    const KeyEvent key = UiState.PendingKey;
    const ListRow *row = RowAt(list, UiState.CursorLine);
    const bool editing = UiState.Editing == 1;
    // The knob clockwise moves the cursor down but raises a value being edited. The left button
    // moves up but also raises.
    const bool down = key == KeyKnobCw || key == KeyRight;
    const bool up = key == KeyKnobCcw || key == KeyLeft;
    if (key == KeySelect) {
        Select(list, row);
    } else if (editing && (down || up)) {
        if (row != nullptr) {
            Change(*row, key == KeyKnobCw || key == KeyLeft);
        }
    } else if (down && UiState.CursorLine < LastRow(list)) {
        ++UiState.CursorLine;
    } else if (up && UiState.CursorLine > 0) {
        --UiState.CursorLine;
    }
}

}  // namespace

void RunListScreen(const ListScreen &list)
{
    if (list.BeforeDraw != nullptr) {
        list.BeforeDraw();
    }
    Draw(list);
    // BeforeDraw and the drawing run on every pass. The key is cleared only after it has been
    // handled.
    if (UiState.PendingKey == KeyNone) {
        return;
    }
    HandleKey(list);
    UiState.PendingKey = KeyNone;
}

void ShowDecimal(TextBuffer &text, int64_t value)
{
    TextWriter(text).Number(static_cast<int32_t>(value));
}

void ShowDecimalWidth4(TextBuffer &text, int64_t value)
{
    TextWriter(text).Number(static_cast<int32_t>(value), 4);
}

void ShowUnsigned(TextBuffer &text, int64_t value)
{
    TextWriter(text).Number(static_cast<uint32_t>(value));
}

void ShowTenths(TextBuffer &text, int64_t value)
{
    TextWriter(text).Fixed(value, 1);
}

void ShowPressure(TextBuffer &text, int64_t value)
{
    FormatPressure(text, static_cast<int32_t>(value));
}
