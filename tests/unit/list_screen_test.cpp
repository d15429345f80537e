#include "firmware/menus/list_screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"

namespace {

// A list with one row of every kind and width, on fields of its own.
struct FixtureRecord {
    uint8_t Switch;
    uint8_t Mode;
    uint8_t Pick;
    int32_t Signed;
    uint32_t Span;
    uint32_t Alarm;
    int8_t Offset;
    uint8_t Extra;
    int32_t Wide;
    uint8_t Last;
};

FixtureRecord Fixture;
// Counters raised by the callbacks: Changes by MODE's follow-up action, Opens by the OPEN row,
// Dones by the list's DONE callback and Draws by ClampAlarm once per pass.
int Changes;
int Opens;
int Dones;
int Draws;

// Indexes the three names with no bound check; the PICK row declares a count of 3 to match.
const char *PickName(uint8_t index)
{
    constexpr const char *Names[] = {"NONE", "FAST", "SLOW"};
    return Names[index];
}

// The whole int32_t range, so wrapping at either end is checked where a plain add or subtract
// would overflow.
ListLimits WideLimits() { return {INT32_MIN, INT32_MAX}; }

// Step rules as the tests bear them out: StepByAdjust moves by UiState.AdjustStep, FixedStep
// ignores it, StepByTenAdjust moves by ten times it, and StopsAtLimits clamps at the limits and
// moves by one.
constexpr ListRow FixtureRows[] = {
    Toggle("SWITCH: ", &Fixture.Switch),                                                 // 1
    Toggle("MODE: ", &Fixture.Mode, "MIN", "DEC").Then([] { ++Changes; }),              // 2
    Choice("PICK: ", &Fixture.Pick, 3, PickName),                                        // 3
    Number("SIGNED: ", &Fixture.Signed, ShowDecimal, StepByAdjust, {-99, 150}),          // 4
    Number("SPAN: ", &Fixture.Span, ShowUnsigned, FixedStep(100), {500, 20000})          // 5
        .LabelWhile(&Fixture.Mode, "100% SPAN: "),
    Number("ALARM: ", &Fixture.Alarm, ShowDecimal, StepByTenAdjust, {100, 20000}),       // 6
    Number("OFFSET: ", &Fixture.Offset, ShowDecimal, FixedStep(1), {-50, 50}).StopsAtLimits(),  // 7
    Action("OPEN", [] { ++Opens; }),                                                     // 8
    Number("WIDE: ", &Fixture.Wide, ShowDecimal, StepByAdjust, WideLimits).ShownWhile(&Fixture.Extra),  // 9
    Toggle("LAST: ", &Fixture.Last).ShownWhile(&Fixture.Extra),                          // 10
};

// Keeps ALARM within its limits before anything is drawn.
void ClampAlarm()
{
    // Counting here shows the hook runs on every pass, even with no key pending.
    ++Draws;
    if (Fixture.Alarm > 20000) {
        Fixture.Alarm = 20000;
    }
}

constexpr ListScreen FixtureList{" FIXTURE ", 4, FixtureRows, ClampAlarm, [] { ++Dones; }};

constexpr ListRow ReadoutRows[] = {
    Readout("A: ", &Fixture.Span, ShowUnsigned),
    Readout("B: ", &Fixture.Signed, ShowDecimal),
};
constexpr ListScreen ReadoutList{" READOUT ", 7, ReadoutRows};

class ListScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        // SPAN and ALARM start at their minimums, 500 and 100; Extra 0 leaves rows 9 and 10
        // absent.
        Fixture = FixtureRecord{0, 0, 0, 0, 500, 100, 0, 0, 0, 0};
        Changes = Opens = Dones = Draws = 0;
        UiState.CurrentScreen = FixtureScreen;
        UiState.AdjustStep = 1;
    }

    // Installed as the current screen so that leaving by DONE can be seen as CurrentScreen
    // changing.
    static void FixtureScreen() { RunListScreen(FixtureList); }

    // One pass with the key pending, on a freshly cleared frame.
    static void Press(KeyEvent key, const ListScreen &list = FixtureList)
    {
        // Clearing first means the frame checked afterwards holds only what this pass drew.
        ClearFrame();
        UiState.PendingKey = key;
        RunListScreen(list);
    }

    // Puts the cursor on the row already in edit mode, so the key adjusts the value instead of
    // moving the cursor.
    static void Edit(uint8_t row, KeyEvent key, uint8_t adjustStep = 1)
    {
        UiState.CursorLine = row;
        UiState.Editing = 1;
        UiState.AdjustStep = adjustStep;
        Press(key);
    }
};

// --- numbers ------------------------------------------------------------------

int64_t Get(uint8_t row)
{
    // Widens each number row's field to int64_t so a single table can hold start and expected
    // values of every width. Rows without a number give -1.
    switch (row) {
    case 4: return Fixture.Signed;
    case 5: return Fixture.Span;
    case 6: return Fixture.Alarm;
    case 7: return Fixture.Offset;
    case 9: return Fixture.Wide;
    default: return -1;
    }
}

void Set(uint8_t row, int64_t value)
{
    switch (row) {
    case 4: Fixture.Signed = static_cast<int32_t>(value); break;
    case 5: Fixture.Span = static_cast<uint32_t>(value); break;
    case 6: Fixture.Alarm = static_cast<uint32_t>(value); break;
    case 7: Fixture.Offset = static_cast<int8_t>(value); break;
    case 9: Fixture.Wide = static_cast<int32_t>(value); break;
    default: break;
    }
}

struct NumberCase {
    const char *what;
    uint8_t row;
    uint8_t adjustStep;
    KeyEvent key;
    int64_t start;
    int64_t expected;
};

TEST_F(ListScreenTest, NumbersStepWrapAndStop)
{
    // A step that would pass a limit goes to the other limit instead of overshooting by the
    // remainder. For example, 145 + 10 passes 150 and becomes -99, while 140 + 10 lands on 150 and
    // is kept. A value above the maximum steps down normally but wraps when raised. An unsigned 50
    // below its minimum, lowered by ten, wraps to 20000 rather than round zero.
    const NumberCase cases[] = {
        {"raise by the knob", 4, 1, KeyKnobCw, 0, 1},
        {"raise by the left button", 4, 1, KeyLeft, 0, 1},
        {"lower by the knob", 4, 1, KeyKnobCcw, 0, -1},
        {"lower by the right button", 4, 1, KeyRight, 0, -1},
        {"the maximum raised wraps", 4, 1, KeyKnobCw, 150, -99},
        {"the minimum lowered wraps", 4, 1, KeyKnobCcw, -99, 150},
        {"no overshoot by a remainder", 4, 10, KeyKnobCw, 145, -99},
        {"a step landing on the maximum is taken", 4, 10, KeyKnobCw, 140, 150},
        {"no undershoot by a remainder", 4, 10, KeyKnobCcw, -95, 150},
        {"a step landing on the minimum is taken", 4, 10, KeyKnobCcw, -89, -99},
        {"above the maximum, lowering steps", 4, 1, KeyKnobCcw, 250, 249},
        {"above the maximum, raising wraps", 4, 1, KeyKnobCw, 250, -99},
        {"fixed step ignores AdjustStep", 5, 10, KeyKnobCcw, 600, 500},
        {"fixed step wraps up", 5, 1, KeyKnobCw, 20000, 500},
        {"fixed step wraps down", 5, 10, KeyKnobCcw, 500, 20000},
        {"ten times AdjustStep", 6, 10, KeyKnobCw, 1000, 1100},
        {"ten times AdjustStep past the maximum", 6, 10, KeyKnobCw, 19950, 100},
        {"ten times one onto the maximum", 6, 1, KeyKnobCw, 19990, 20000},
        {"the maximum raised by ten", 6, 1, KeyKnobCw, 20000, 100},
        {"the minimum lowered by a hundred", 6, 10, KeyKnobCcw, 100, 20000},
        {"an unsigned value does not wrap round zero", 6, 1, KeyKnobCcw, 50, 20000},
        {"a stopping row stops at its maximum", 7, 1, KeyKnobCw, 50, 50},
        {"a stopping row stops at its minimum", 7, 1, KeyKnobCcw, -50, -50},
        {"a stopping row steps by one whatever AdjustStep", 7, 10, KeyLeft, 49, 50},
        {"a stopping row lowers by one", 7, 10, KeyRight, 0, -1},
        {"the widest signed maximum wraps without overflow", 9, 1, KeyKnobCw, INT32_MAX, INT32_MIN},
        {"the widest signed minimum wraps without overflow", 9, 10, KeyKnobCcw, INT32_MIN, INT32_MAX},
    };
    for (const NumberCase &c : cases) {
        // Set on every case so row 9 exists when its cases run.
        Fixture.Extra = 1;
        Set(c.row, c.start);
        Edit(c.row, c.key, c.adjustStep);
        EXPECT_EQ(Get(c.row), c.expected) << c.what;
        EXPECT_EQ(UiState.CursorLine, c.row) << c.what << ": the cursor stays while editing";
        EXPECT_EQ(UiState.PendingKey, KeyNone) << c.what;
    }
}

TEST_F(ListScreenTest, NumbersAreShownByTheirFormat)
{
    Fixture.Signed = -99;
    Fixture.Span = 20000;
    UiState.CursorLine = 1;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 40, "SIGNED: -99"));
    EXPECT_TRUE(ShowsText(0, 48, "SPAN: 20000"));
    EXPECT_TRUE(ShowsText(0, 56, "ALARM: 100"));
}

TEST_F(ListScreenTest, FormatsOfTheLists)
{
    TextBuffer text;
    ShowDecimal(text, -99);
    EXPECT_STREQ(text, "-99");
    ShowDecimalWidth4(text, 100);
    EXPECT_STREQ(text, " 100");
    ShowUnsigned(text, 20000);
    EXPECT_STREQ(text, "20000");
    // ShowTenths divides by ten and keeps one decimal place, including a leading zero below one (1
    // becomes "0.1").
    ShowTenths(text, 60);
    EXPECT_STREQ(text, "6.0");
    ShowTenths(text, 1);
    EXPECT_STREQ(text, "0.1");
    ShowTenths(text, 5000);
    EXPECT_STREQ(text, "500.0");
}

// --- toggles and choices ------------------------------------------------------

TEST_F(ListScreenTest, TogglesFlipOnEveryAdjustingKey)
{
    for (KeyEvent key : {KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight}) {
        Fixture.Switch = 0;
        Edit(1, key);
        EXPECT_EQ(Fixture.Switch, 1) << "key " << int{key};
        // The pass draws before it applies the key, so this frame shows row 1 in edit mode with
        // its label unhighlighted.
        EXPECT_TRUE(ShowsText(0, 16, "SWITCH: ", 0));
        Edit(1, key);
        EXPECT_EQ(Fixture.Switch, 0) << "key " << int{key};
    }
}

TEST_F(ListScreenTest, ToggleShowsItsTwoNamesAndRunsItsActionAfterEachChange)
{
    UiState.CursorLine = 0;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 16, "SWITCH: OFF"));
    EXPECT_TRUE(ShowsText(0, 24, "MODE: MIN"));

    Edit(2, KeyRight);
    EXPECT_EQ(Changes, 1);
    Edit(2, KeyRight);
    EXPECT_EQ(Changes, 2);
    // Two flips bring MODE back to 0, and the follow-up action ran after each.
    EXPECT_EQ(Fixture.Mode, 0);
    Press(KeyNone);  // the next pass shows the change
    Fixture.Mode = 1;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 24, "MODE: ", 0));
    // Characters are 8 pixels wide, so the value after the six-character "MODE: " starts at x = 48
    // and is highlighted while editing.
    EXPECT_TRUE(ShowsText(48, 24, "DEC", 1));
}

TEST_F(ListScreenTest, ChoicesStepRoundTheirNames)
{
    struct Step {
        uint8_t start;
        KeyEvent key;
        uint8_t expected;
    };
    // Raising steps forward and lowering steps back round the three names. An out-of-range 7 goes
    // to the first name when raised and to the last when lowered.
    const Step steps[] = {
        {0, KeyKnobCw, 1}, {1, KeyLeft, 2}, {2, KeyKnobCw, 0},
        {2, KeyKnobCcw, 1}, {0, KeyRight, 2},
        {7, KeyKnobCw, 0}, {7, KeyKnobCcw, 2},  // a value outside the names
    };
    for (const Step &step : steps) {
        Fixture.Pick = step.start;
        Edit(3, step.key);
        EXPECT_EQ(Fixture.Pick, step.expected) << int{step.start} << " by key " << int{step.key};
    }
}

TEST_F(ListScreenTest, ChoiceShowsItsNameAndNothingOutsideThem)
{
    Fixture.Pick = 2;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 32, "PICK: SLOW"));
    Fixture.Pick = 7;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 32, "PICK: "));
    // With an out-of-range value only the label is drawn; the rest of the line from x = 48 stays
    // blank.
    EXPECT_TRUE(BlankArea(48, 32, 127, 39));
}

// --- labels and rows present under a condition ----------------------------------

TEST_F(ListScreenTest, LabelFollowsItsSetting)
{
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 48, "SPAN: 500"));
    // A nonzero Mode swaps SPAN's label for "100% SPAN: ".
    Fixture.Mode = 1;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 48, "100% SPAN: 500"));
}

TEST_F(ListScreenTest, CursorStopsAtTheLastPresentRow)
{
    // With Extra clear the last present row is 8 (OPEN), so moving down from it does nothing.
    UiState.CursorLine = 8;
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, 8);
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, 8);

    Fixture.Extra = 1;
    // With Extra set, the cursor moves 8 → 9 → 10, and the last Right stays on 10.
    Press(KeyKnobCw);
    Press(KeyRight);
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, 10);
}

TEST_F(ListScreenTest, AbsentRowsAreNotDrawn)
{
    // A cursor left below the rows, scrolled by 4: rows 5 to 8 on screen
    // rows 1 to 4, and where 9 and 10 would stand, nothing.
    UiState.CursorLine = 10;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 40, "OPEN"));
    EXPECT_TRUE(BlankArea(0, 48, 127, 63));
    Fixture.Extra = 1;
    UiState.CursorLine = 10;  // scroll 4
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 48, "WIDE: 0"));
    EXPECT_TRUE(ShowsText(0, 56, "LAST: OFF", 1));
}

// --- the cursor and DONE ----------------------------------------------------------

TEST_F(ListScreenTest, CursorMovesOneRowAndNeverWraps)
{
    // Outside edit mode, Right and the clockwise knob move down and Left and the counter-clockwise
    // knob move up, which is the reverse of how Left and Right adjust a value.
    const struct {
        uint8_t start;
        KeyEvent key;
        uint8_t expected;
    } moves[] = {
        {0, KeyKnobCw, 1}, {0, KeyRight, 1}, {3, KeyKnobCcw, 2}, {3, KeyLeft, 2},
        {0, KeyKnobCcw, 0}, {0, KeyLeft, 0}, {8, KeyKnobCw, 8},
    };
    for (const auto &move : moves) {
        UiState.CursorLine = move.start;
        UiState.Editing = 0;
        Press(move.key);
        EXPECT_EQ(UiState.CursorLine, move.expected) << int{move.start} << " by key " << int{move.key};
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

TEST_F(ListScreenTest, DoneRowIsAbsentFromTheSeventhRowOnAndBackAtTheSixth)
{
    UiState.CursorLine = 0;
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    UiState.CursorLine = 6;
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 0));
    EXPECT_TRUE(ShowsText(0, 56, "ALARM: 100", 1));

    Press(KeyKnobCw);  // to 7: the list moves up by one
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 8, "SWITCH: OFF"));
    EXPECT_TRUE(ShowsText(0, 56, "OFFSET: 0", 1));

    Press(KeyKnobCcw);  // back to 6
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 0));
    EXPECT_TRUE(ShowsText(0, 16, "SWITCH: OFF"));
}

// Eight rows, the cursor on the last: scroll 2 puts rows 2 to 8 on screen
// rows 0 to 6. Row 1 would land in the title band and DONE is not drawn.
TEST_F(ListScreenTest, ScrolledListLeavesTheTitleAlone)
{
    UiState.CursorLine = 8;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 8, "MODE: MIN"));
    EXPECT_TRUE(ShowsText(0, 16, "PICK: NONE"));
    EXPECT_TRUE(ShowsText(0, 48, "OFFSET: 0"));
    EXPECT_TRUE(ShowsText(0, 56, "OPEN", 1));
    const Picture title = Block(0, 0, 128, 8);
    ClearFrame();
    DrawScreenTitle(" FIXTURE ");
    EXPECT_EQ(title, Block(0, 0, 128, 8));
}

// Select on DONE switches to the main menu, restores the list's menu line, ends editing and runs
// the DONE callback once.
TEST_F(ListScreenTest, DoneGoesBackToTheListsMenuItem)
{
    UiState.CursorLine = 0;
    Press(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, 4);
    EXPECT_EQ(UiState.Editing, 0);
    EXPECT_EQ(Dones, 1);
}

TEST_F(ListScreenTest, SelectStartsAndEndsEditing)
{
    UiState.CursorLine = 4;
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 1);
    // This frame was drawn before Select took effect, so the whole cursor row is highlighted.
    EXPECT_TRUE(ShowsText(0, 40, "SIGNED: 0", 1));  // the frame of that pass
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, 4);
    EXPECT_EQ(Fixture.Signed, -1);
    Press(KeySelect);
    EXPECT_TRUE(ShowsText(0, 40, "SIGNED: ", 0));
    // After the eight-character "SIGNED: " the value starts at x = 64; this frame still shows edit
    // mode because it was drawn before the second Select.
    EXPECT_TRUE(ShowsText(64, 40, "-1", 1));
    EXPECT_EQ(UiState.Editing, 0);
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, 5);
}

TEST_F(ListScreenTest, ActionRowOpensInsteadOfEditing)
{
    UiState.CursorLine = 8;
    Press(KeySelect);
    EXPECT_EQ(Opens, 1);
    EXPECT_EQ(UiState.Editing, 0);
    EXPECT_TRUE(ShowsText(0, 56, "OPEN", 1));
    // An action row has no value, so the line past "OPEN" (four characters, 32 pixels) stays
    // blank.
    EXPECT_TRUE(BlankArea(32, 56, 127, 63));
}

TEST_F(ListScreenTest, UnknownKeyCodesAreDropped)
{
    UiState.CursorLine = 4;
    UiState.Editing = 1;
    Fixture.Signed = 7;
    // Codes 6 and 200 are consumed as no-ops: the key is cleared but the value, cursor and edit
    // mode stay as they were.
    Press(6);
    Press(200);
    EXPECT_EQ(Fixture.Signed, 7);
    EXPECT_EQ(UiState.CursorLine, 4);
    EXPECT_EQ(UiState.Editing, 1);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

TEST_F(ListScreenTest, StepBeforeDrawingRunsEveryPass)
{
    Fixture.Alarm = 30000;
    Press(KeyNone);
    Press(KeyNone);
    EXPECT_EQ(Draws, 2);
    // Because the hook runs before drawing, the clamped 20000 appears in the same pass that
    // clamped it.
    EXPECT_TRUE(ShowsText(0, 56, "ALARM: 20000"));
}

TEST_F(ListScreenTest, ReadoutsAreShownButNeverSelected)
{
    Fixture.Span = 1234;
    Fixture.Signed = -5;
    // With only readout rows, neither moving key can take the cursor off DONE, which stays
    // highlighted.
    Press(KeyKnobCw, ReadoutList);
    Press(KeyRight, ReadoutList);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    EXPECT_TRUE(ShowsText(0, 16, "A: 1234"));
    EXPECT_TRUE(ShowsText(0, 24, "B: -5"));
    Press(KeySelect, ReadoutList);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, 7);
}

}  // namespace
