/*
 * Checks the display setup menu and its contrast screen through SetupScreenTest, which this
 * fixture binds to DisplaySetupScreen. Each Press runs one pass of a screen with a pending key,
 * and the tests then read the drawn frame, the shared UiState and Settings, and the hook calls
 * Panel records. Row 0 is DONE, row 1 opens the contrast screen and row 2 switches the backlight.
 * Row 3, the bar orientation, appears only when the RPM display is off, and the cursor's last row
 * follows it. The contrast screen steps the setting in twos between 0 and 62 and redraws a bar
 * whose fill grows with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/measure/settings.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"
#include "tests/support/setup_screen_test.h"

namespace {

using Events = std::vector<std::string>;

// Cursor rows; row n is drawn at y = 8 + 8n, so contrast is at 16, backlight at 24 and the bar at
// 32.
constexpr uint8_t ContrastRow = 1;
constexpr uint8_t BacklightRow = 2;
constexpr uint8_t BarRow = 3;

class DisplaySetupTest : public SetupScreenTest {
protected:
    // Every Press without an explicit screen runs DisplaySetupScreen.
    DisplaySetupTest() : SetupScreenTest(DisplaySetupScreen) {}
};

// --- DISPLAY SETUP ----------------------------------------------------------------

TEST_F(DisplaySetupTest, WithRpmShownThereIsNoBarRow)
{
    // KeyNone only draws, so the frame shows the screen as it first appears.
    Press(KeyNone);

    EXPECT_TRUE(ShowsDrawing(0, 0, 128, 8, [] { DrawScreenTitle(" DISPLAY SETUP "); }));
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    EXPECT_TRUE(ShowsText(0, 16, "ADJUST CONTRAST"));
    EXPECT_TRUE(ShowsText(0, 24, "BACKLIGHT: ON"));
    // Nothing below the backlight row: with RPM shown there is no bar row.
    EXPECT_TRUE(BlankArea(0, 32, 127, 63));

    UiState.CursorLine = BacklightRow;
    // The backlight row is last here, so turning the knob onward leaves the cursor where it is.
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, BacklightRow);
}

TEST_F(DisplaySetupTest, WithRpmOffTheBarRowFollows)
{
    Settings.RpmDisplay = 0;
    Settings.Backlight = 0;
    Press(KeyNone);

    EXPECT_TRUE(ShowsText(0, 24, "BACKLIGHT: OFF"));
    EXPECT_TRUE(ShowsText(0, 32, "BAR: VERTICAL"));
    EXPECT_TRUE(BlankArea(0, 40, 127, 63));

    Settings.BarOrientation = 1;
    UiState.CursorLine = BarRow;
    // The bar row is now last, and the cursor stays on it, drawn inverse with the orientation read
    // from the setting.
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, BarRow);
    EXPECT_TRUE(ShowsText(0, 32, "BAR: HORIZONTAL", 1));
}

TEST_F(DisplaySetupTest, AdjustContrastIsInverseUnderTheCursorAndOpensTheContrast)
{
    UiState.CursorLine = ContrastRow;
    Press(KeySelect);

    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***"));
    // The pass that switches to the contrast screen has already drawn the setup screen with the
    // contrast row under the cursor.
    EXPECT_TRUE(ShowsText(0, 16, "ADJUST CONTRAST", 1));
    EXPECT_TRUE(BlankArea(120, 16, 127, 23));
    EXPECT_EQ(UiState.CurrentScreen, ContrastScreen);
    // ReturnScreen records where the contrast screen's SELECT goes back to.
    EXPECT_EQ(UiState.ReturnScreen, DisplaySetupScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(DisplaySetupTest, BacklightFlipsOnEveryKeyAndTheLightFollowsAtOnce)
{
    const KeyEvent keys[] = {KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight};
    for (const KeyEvent key : keys) {
        const uint8_t before = Settings.Backlight;
        Panel.events.clear();
        // Any of the four turning keys flips the switch, and the matching hook runs in the same
        // pass.
        Edit(BacklightRow, key);
        // The setting alternates 1 and 0 on each key.
        EXPECT_EQ(Settings.Backlight, before == 1 ? 0 : 1) << int{key};
        EXPECT_EQ(Panel.events, Events{before == 1 ? "BacklightOffHook" : "BacklightOnHook"}) << int{key};
        EXPECT_EQ(UiState.CursorLine, BacklightRow);
    }
    // Four flips return the backlight to ON; the row is still being edited.
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 24, "BACKLIGHT: ", 0));  // editing: only the value inverse
    // The value starts after "BACKLIGHT: ", 11 characters of 8 pixels, at column 88.
    EXPECT_TRUE(ShowsText(88, 24, "ON", 1));
}

TEST_F(DisplaySetupTest, BarOrientationFlipsWithoutHooks)
{
    Settings.RpmDisplay = 0;
    // Right sets the bar to 1 and Left back to 0; no hook is called, unlike the backlight.
    Edit(BarRow, KeyRight);
    EXPECT_EQ(Settings.BarOrientation, 1);
    Edit(BarRow, KeyLeft);
    EXPECT_EQ(Settings.BarOrientation, 0);
    EXPECT_TRUE(Panel.events.empty());
}

TEST_F(DisplaySetupTest, SelectEditsTheSwitchesAndDoneReturnsToItemTwo)
{
    UiState.CursorLine = BacklightRow;
    // On a switch row SELECT starts editing and a second SELECT ends it.
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 1);
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 0);

    UiState.CursorLine = 0;
    Press(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, 2);
    EXPECT_EQ(UiState.Editing, 0);
    EXPECT_TRUE(Panel.events.empty());
}

// --- CONTRAST ---------------------------------------------------------------------

// The bar's band, rows 15 to 25, as it should be: the frame from column 1 to
// 126 and the bar filled from column 1 to lastColumn.
Picture LevelBar(int lastColumn)
{
    Picture rows;
    for (int y = 15; y <= 25; ++y) {
        std::string row;
        for (int x = 0; x < 128; ++x) {
            // The top and bottom rows are frame from column 1 to 126; the rows between have frame
            // only at columns 1 and 126.
            const bool frame = (y == 15 || y == 25) ? x >= 1 && x <= 126 : x == 1 || x == 126;
            row += frame || (x >= 1 && x <= lastColumn) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(DisplaySetupTest, ContrastShowsItsLevelBarAndHowToChangeIt)
{
    struct Case {
        uint8_t contrast;
        int lastColumn;
    };
    // Fill ends at 2 × contrast + 1: 32 gives 65, 0 gives only the frame column 1, and 62 gives
    // 125, one short of the right frame.
    for (const Case c : {Case{32, 65}, Case{0, 1}, Case{62, 125}}) {
        Settings.Contrast = c.contrast;
        Press(KeyNone, ContrastScreen);

        EXPECT_TRUE(ShowsDrawing(0, 0, 128, 8, [] { DrawScreenTitle(" CONTRAST "); }));
        EXPECT_TRUE(BlankArea(0, 8, 127, 14));
        // The 128-column, 11-row region from row 15 must match the bar exactly.
        EXPECT_EQ(Block(0, 15, 128, 11), LevelBar(c.lastColumn)) << int{c.contrast};
        EXPECT_TRUE(BlankArea(0, 26, 127, 39));
        EXPECT_TRUE(ShowsTextCentred(64, 40, "USE { } OR ~"));
        EXPECT_TRUE(ShowsTextCentred(64, 48, "TO ADJUST THE"));
        EXPECT_TRUE(ShowsTextCentred(64, 56, "CONTRAST"));
    }
}

TEST_F(DisplaySetupTest, ContrastStepsByTwoAndStopsAtItsEndsTellingTheHookEveryTime)
{
    struct Case {
        KeyEvent key;
        uint8_t adjustStep;
        uint8_t start;
        uint8_t expected;
    };
    const Case cases[] = {
        {KeyKnobCw, 1, 32, 34},  {KeyLeft, 1, 32, 34},   {KeyKnobCcw, 1, 32, 30}, {KeyRight, 1, 32, 30},
        {KeyKnobCw, 10, 32, 34}, {KeyRight, 10, 32, 30}, {KeyKnobCw, 1, 62, 62},  {KeyLeft, 1, 62, 62},
        {KeyKnobCcw, 1, 0, 0},   {KeyRight, 1, 0, 0},    {KeyKnobCw, 1, 61, 63},  {KeyKnobCcw, 1, 1, 1},
        {KeyKnobCcw, 1, 2, 0},   {KeyKnobCw, 1, 60, 62},
    };
    for (const Case &c : cases) {
        Settings.Contrast = c.start;
        UiState.AdjustStep = c.adjustStep;
        Panel.events.clear();
        Press(c.key, ContrastScreen);
        EXPECT_EQ(Settings.Contrast, c.expected) << int{c.key} << " from " << int{c.start};
        EXPECT_EQ(Panel.events, Events{"ContrastHook"}) << int{c.key} << " from " << int{c.start};
        EXPECT_EQ(UiState.CurrentScreen, ContrastScreen);
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

TEST_F(DisplaySetupTest, SixteenStepsUpFromTheDefaultFillTheBar)
{
    // From the default 32, fifteen steps reach 62 and the sixteenth is held at the top, yet the
    // hook still counts all 16.
    for (int step = 0; step < 16; ++step) {
        Press(KeyKnobCw, ContrastScreen);
    }
    EXPECT_EQ(Settings.Contrast, 62);
    EXPECT_EQ(Panel.Count("ContrastHook"), 16);
    Press(KeyNone, ContrastScreen);
    EXPECT_EQ(Block(0, 15, 128, 11), LevelBar(125));
}

TEST_F(DisplaySetupTest, SelectOnContrastGoesBackToAdjustContrastAndKeepsTheSettings)
{
    UiState.CursorLine = ContrastRow;
    Press(KeySelect);
    Press(KeyKnobCw, ContrastScreen);
    Panel.events.clear();

    // SELECT goes back to the setup screen on its contrast row, calls the settings hook once, and
    // keeps the raised value 34.
    Press(KeySelect, ContrastScreen);
    EXPECT_EQ(UiState.CurrentScreen, DisplaySetupScreen);
    EXPECT_EQ(UiState.CursorLine, ContrastRow);
    EXPECT_EQ(Panel.events, Events{"SettingsHook"});
    EXPECT_EQ(Settings.Contrast, 34);

    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 16, "ADJUST CONTRAST", 1));
}

TEST_F(DisplaySetupTest, ContrastDropsUnknownKeys)
{
    // Code 9 is no key: contrast keeps its default 32, no hook runs and the pending key is
    // cleared.
    Press(9, ContrastScreen);
    EXPECT_EQ(Settings.Contrast, 32);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
    EXPECT_TRUE(Panel.events.empty());
}

}  // namespace
