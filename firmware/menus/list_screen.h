#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "firmware/graphics/text.h"

// The setup lists. A list is a title, its item number in the main menu and a
// table of rows; RunListScreen draws and operates every list the same way:
//
//   title, then "*** DONE ***" (list index 0) while the cursor is above the
//   seventh row, then the rows (indices 1 to N) seven at a time, the list
//   moving up under a cursor that stays on the bottom row from index 7 on.
//   Not editing: the knob clockwise and the right button move the cursor down,
//   the knob anticlockwise and the left button up, without wrapping. Select on
//   DONE goes back to the main menu on the list's own item; select on a value
//   row starts or ends editing it; select on an action row opens its screen.
//   Editing: the knob clockwise and the left button raise the value, the knob
//   anticlockwise and the right button lower it.
//
// A screen declares its rows with the builders below and hands them, with
// its title and its item number (main_menu.h), to RunListScreen:
//
//   constexpr ListRow Rows[] = {
//       Toggle("TEMP UNIT: ", &Settings.TemperatureUnit, "|C", "|F").Then(UnitChanged),
//       Toggle("LOW ALARM: ", &Settings.TemperatureLowAlarmOn),
//       Number("LOW ALARM: ", &Settings.TemperatureLowAlarm, ShowDecimal, StepByAdjust, AlarmLimits),
//       Number("RPM SPAN: ", &Settings.RpmSpan, ShowUnsigned, FixedStep(100), {500, 20000})
//           .LabelWhile(&Settings.RpmPercent, "100% RPM: ").ShownWhile(&Settings.RpmDisplay),
//       Choice("UNIT: ", &Settings.PressureUnit, PressureUnitCount, PressureUnitName),
//       Number("CAL: ", &Settings.PressureCalOffset, ShowCal, FixedStep(1), {-50, 50}).StopsAtLimits(),
//       Action("ADJUST CONTRAST", OpenContrast),
//   };
//   constexpr ListScreen Setup{" TEMP SETUP ", MenuItemTemperatureSetup, Rows, BeforeDraw, OnDone};
//   void TemperatureSetupScreen() { RunListScreen(Setup); }
//
// Limits are constant ({min, max}) or a function read at each key, for
// limits that follow a unit. Every hook (Then, BeforeDraw, OnDone, an
// action's Open) is a plain function or a captureless lambda.

// The field a row shows and changes, in any of the widths the records use.
using ListField = std::variant<std::monostate, uint8_t *, int8_t *, int32_t *, uint32_t *>;

struct ListLimits {
    int32_t Min;
    int32_t Max;
};

// The amount a key adds or takes away: a fixed amount, or that amount times
// AdjustStep (1, or 10 while KeyFast is ticked).
struct ListStep {
    int32_t Amount;
    uint8_t TimesAdjustStep;  // flag
};
constexpr ListStep StepByAdjust{1, 1};
constexpr ListStep StepByTenAdjust{10, 1};
constexpr ListStep FixedStep(int32_t amount) { return {amount, 0}; }

enum class RowKind : uint8_t {
    Toggle,   // a flag between two names, flipped by any of the four keys
    Choice,   // one of a number of names, stepping round
    Number,   // a value within limits, stepping by ListStep
    Action,   // a label whose select opens another screen
    Readout,  // a value shown and never selected; the cursor stops above it
};

// How a number runs out of its limits: to the other limit, or not at all.
enum class ListEnds : uint8_t { Wrap, Stop };

using ValueFormat = void (*)(TextBuffer &text, int64_t value);
using ListAction = void (*)();
using ChoiceName = const char *(*)(uint8_t index);  // only asked for index < count
using LimitsSource = ListLimits (*)();

struct ListRow {
    RowKind Kind;
    const char *Label;
    ListField Field;
    const char *Names[2];       // Toggle: the names of 0 and of 1
    uint8_t ChoiceCount;        // Choice: names 0 to count - 1
    ChoiceName NameOf;
    ValueFormat Format;         // Number, Readout
    ListStep Step;              // Number
    ListLimits Limits;          // Number, unless LimitsNow is given
    LimitsSource LimitsNow;     // Number: limits that follow a setting, read at each key
    ListEnds Ends;              // Number
    ListAction Open;            // Action
    ListAction AfterChange;     // run after each change of the value
    const uint8_t *ShownFlag;   // the row exists only while this flag is (or is not) 1
    uint8_t ShownWhenSet;
    const char *SetLabel;       // the label while LabelFlag is 1
    const uint8_t *LabelFlag;

    // The row and every row after it exist only while the flag is 1, or only
    // while it is not: a list ends at its first absent row, and the cursor's
    // last row with it.
    constexpr ListRow ShownWhile(const uint8_t *flag) const { return Shown(flag, 1); }
    constexpr ListRow ShownUnless(const uint8_t *flag) const { return Shown(flag, 0); }
    // Another label while the flag is 1.
    constexpr ListRow LabelWhile(const uint8_t *flag, const char *label) const
    {
        ListRow row = *this;
        row.LabelFlag = flag;
        row.SetLabel = label;
        return row;
    }
    // An action after every change of the value.
    constexpr ListRow Then(ListAction action) const
    {
        ListRow row = *this;
        row.AfterChange = action;
        return row;
    }
    // A number that stops at its limits instead of wrapping.
    constexpr ListRow StopsAtLimits() const
    {
        ListRow row = *this;
        row.Ends = ListEnds::Stop;
        return row;
    }

private:
    constexpr ListRow Shown(const uint8_t *flag, uint8_t whenSet) const
    {
        ListRow row = *this;
        row.ShownFlag = flag;
        row.ShownWhenSet = whenSet;
        return row;
    }
};

// A flag shown as "OFF" and "ON", or as the two names given.
constexpr ListRow Toggle(const char *label, uint8_t *flag, const char *off = "OFF", const char *on = "ON")
{
    ListRow row{};
    row.Kind = RowKind::Toggle;
    row.Label = label;
    // Whole variants are assigned: clang cannot evaluate a change of the
    // active alternative in a constant expression with libstdc++.
    row.Field = ListField{flag};
    row.Names[0] = off;
    row.Names[1] = on;
    return row;
}

// A value from 0 to count - 1 (count at least 1) shown by name; raising goes
// to the next name and lowering to the previous, both going round. A value
// outside the names shows nothing and steps back onto them.
constexpr ListRow Choice(const char *label, uint8_t *field, uint8_t count, ChoiceName name)
{
    ListRow row{};
    row.Kind = RowKind::Choice;
    row.Label = label;
    row.Field = ListField{field};
    row.ChoiceCount = count;
    row.NameOf = name;
    return row;
}

// A number. Raising adds the step, and a sum above the maximum gives the
// minimum instead; lowering takes the step away, and a difference below the
// minimum gives the maximum. So the step is taken only when its result stays
// within the limits, and nothing ever overshoots by a remainder.
constexpr ListRow Number(const char *label, ListField field, ValueFormat format, ListStep step, ListLimits limits)
{
    ListRow row{};
    row.Kind = RowKind::Number;
    row.Label = label;
    row.Field = field;
    row.Format = format;
    row.Step = step;
    row.Limits = limits;
    return row;
}

constexpr ListRow Number(const char *label, ListField field, ValueFormat format, ListStep step, LimitsSource limits)
{
    ListRow row = Number(label, field, format, step, ListLimits{0, 0});
    row.LimitsNow = limits;
    return row;
}

// A label alone; select runs the action, which opens the next screen.
constexpr ListRow Action(const char *label, ListAction open)
{
    ListRow row{};
    row.Kind = RowKind::Action;
    row.Label = label;
    row.Open = open;
    return row;
}

// A value shown under the rows the cursor can reach.
constexpr ListRow Readout(const char *label, ListField field, ValueFormat format)
{
    ListRow row{};
    row.Kind = RowKind::Readout;
    row.Label = label;
    row.Field = field;
    row.Format = format;
    return row;
}

struct ListScreen {
    const char *Title;
    uint8_t MenuItem;                // where DONE puts the main menu's cursor
    std::span<const ListRow> Rows;   // list indices 1 to N
    ListAction BeforeDraw = nullptr; // first thing of every pass
    ListAction OnDone = nullptr;     // after DONE has chosen the main menu
};

// One pass of a list: draws it, then consumes the pending key.
void RunListScreen(const ListScreen &list);

// The value formats of the lists' numbers.
void ShowDecimal(TextBuffer &text, int64_t value);        // "%d"
void ShowDecimalWidth4(TextBuffer &text, int64_t value);  // "%4d", right-aligned
void ShowUnsigned(TextBuffer &text, int64_t value);       // "%u"
void ShowTenths(TextBuffer &text, int64_t value);         // value / 10 with "%.1f"
void ShowPressure(TextBuffer &text, int64_t value);       // in the current pressure unit
