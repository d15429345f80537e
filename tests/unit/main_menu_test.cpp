/*
 * Checks the main menu screen handler by driving it one key at a time through the shared UiState
 * and reading back the frame buffer and the recording panel. SetUp resets the instrument and makes
 * the menu current, with the cursor on the first item and calibration mode off. Press clears the
 * frame, queues one key and calls MainMenuScreen once, so each assertion sees only what that
 * single call drew or changed. The tests cover each item's caption and icon, where the scroll
 * thumb sits, how far the cursor can move in both modes, what select opens and how unknown keys
 * are handled.
 */
#include <gtest/gtest.h>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/icons.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        UiState.CurrentScreen = MainMenuScreen;
        UiState.CursorLine = 0;
        UiState.CalibrateMode = 0;
    }

    // Clearing the frame first means pixel checks after the call can only see this call's drawing,
    // not ink left from an earlier press.
    static void Press(KeyEvent key)
    {
        ClearFrame();
        UiState.PendingKey = key;
        MainMenuScreen();
    }
};

// Top row of the scroll bar's thumb, or -1 when no thumb shows. The title's
// rule crosses the thumb's columns on row 4.
int ThumbTop()
{
    // The scan starts at row 8 so the title rule on row 4 is never taken for the thumb; column 123
    // carries only the thumb, because the track runs down column 125.
    for (int y = 8; y < LcdHeight; ++y) {
        if (GetPixel(123, static_cast<uint8_t>(y))) {
            return y;
        }
    }
    return -1;
}

TEST_F(MainMenuTest, EveryItemShowsItsNameAndIcon)
{
    struct Item {
        const char *first;
        const char *second;
        uint8_t icon;
    };
    const Item items[] = {
        {"EXIT", "MENU", 1},      {"FLIGHT", "LOG", 0},    {"DISPLAY", "SETUP", 2},
        {"HOBBS", "METER", 6},    {"RPM", "SETUP", 7},     {"PRESSURE", "SETUP", 4},
        {"TEMP", "SETUP", 13},    {"ADC", "VALUES", 11},
    };
    UiState.CalibrateMode = 1;
    // These eight items share the two-line layout; the ninth, CALIBRATE, is checked on its own
    // because it uses a single centred line.
    for (uint8_t item = 0; item < 8; ++item) {
        UiState.CursorLine = item;
        Press(KeyNone);
        EXPECT_TRUE(ShowsText(28, 0, "MAIN MENU")) << "item " << int{item};
        EXPECT_TRUE(ShowsTextCentred(84, 18, items[item].first, 0, 1)) << "item " << int{item};
        EXPECT_TRUE(ShowsTextCentred(84, 36, items[item].second, 0, 1)) << "item " << int{item};
        EXPECT_TRUE(ShowsIcon(items[item].icon)) << "item " << int{item};
    }
}

TEST_F(MainMenuTest, CalibrateStandsAloneOnOneLine)
{
    UiState.CalibrateMode = 1;
    UiState.CursorLine = 8;
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(84, 26, "CALIBRATE", 0, 1));
    EXPECT_TRUE(ShowsIcon(10));
    EXPECT_TRUE(BlankArea(42, 8, 120, 25));
    EXPECT_TRUE(BlankArea(42, 42, 120, 63));
    // 57 is the top of the last thumb when nine items are counted, the same value as cursor 8 in
    // the nine-row scroll bar test.
    EXPECT_EQ(ThumbTop(), 57);
}

TEST_F(MainMenuTest, ScrollBarCountsNineItemsInCalibrationModeAndSevenOtherwise)
{
    UiState.CursorLine = 4;
    Press(KeyNone);
    // With seven items each thumb step is 8 rows, so cursor 4 gives 8 + 8 × 4 = 40. With nine
    // items the expected top is 32, so the same cursor sits higher on the bar.
    EXPECT_EQ(ThumbTop(), 40);
    UiState.CalibrateMode = 1;
    Press(KeyNone);
    EXPECT_EQ(ThumbTop(), 32);
}

TEST_F(MainMenuTest, CursorStopsAtTheLastItemOffered)
{
    // Eight clockwise turns starting from item 0 stop at 6, the last of the seven items shown when
    // calibration mode is off; KeyRight also moves forward and stops at the same place.
    for (int i = 0; i < 8; ++i) {
        Press(KeyKnobCw);
    }
    EXPECT_EQ(UiState.CursorLine, 6);
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, 6);

    // With calibration on, KeyRight moves from 6 to 7 and the knob moves to 8, the ninth item. A
    // further turn is consumed and leaves the cursor there.
    UiState.CalibrateMode = 1;
    Press(KeyRight);
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, 8);
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, 8);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

TEST_F(MainMenuTest, CursorGoesBackToTheFirstItemAndNoFurther)
{
    // Both the counter-clockwise knob and KeyLeft move back one item, so two presses take the
    // cursor from 2 to 0.
    UiState.CursorLine = 2;
    Press(KeyKnobCcw);
    Press(KeyLeft);
    EXPECT_EQ(UiState.CursorLine, 0);
    Press(KeyKnobCcw);
    EXPECT_EQ(UiState.CursorLine, 0);
}

TEST_F(MainMenuTest, ItemsStayShownWhenTheCalibrateBoxIsCleared)
{
    UiState.CalibrateMode = 1;
    UiState.CursorLine = 8;
    Press(KeyNone);
    UiState.CalibrateMode = 0;
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, 8);
    EXPECT_TRUE(ShowsTextCentred(84, 26, "CALIBRATE", 0, 1));
    EXPECT_EQ(ThumbTop(), -1);  // below the display: the track alone
    // The track still runs the full height, rows 8 to 63 of column 125, even though no thumb is
    // drawn.
    EXPECT_TRUE(GetPixel(125, 8) && GetPixel(125, 63));

    Press(KeyKnobCcw);
    EXPECT_EQ(UiState.CursorLine, 7);
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(84, 18, "ADC", 0, 1));
    // KeyLeft moves from 7 to 6, and 6 is already the limit with seven items, so the clockwise
    // turn after it is refused.
    Press(KeyLeft);
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, 6);
}

TEST_F(MainMenuTest, ExitKeepsTheSettingsAndGoesHome)
{
    // The cursor starts on item 0, EXIT MENU. Selecting it goes to RunModeScreen and records
    // exactly one SettingsHook call on the panel.
    Press(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, RunModeScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(Panel.Count("SettingsHook"), 1);
}

// Each item opens its screen on the first row, not editing. Items 7 and 8
// are opened without the Calibrate box as well: one left shown when the box
// was cleared is still what select acts on.
TEST_F(MainMenuTest, SelectOpensTheScreenOfEveryItemOnItsFirstRow)
{
    // Indexed by cursor line. Calibration mode stays off for the whole loop, so items 7 and 8 are
    // selected while the box is cleared.
    const ScreenHandler screens[] = {RunModeScreen,      FlightLogScreen,     DisplaySetupScreen,
                                     HobbsMeterScreen,   RpmSetupScreen,      PressureSetupScreen,
                                     TemperatureSetupScreen, AdcValuesScreen, CalibrateScreen};
    for (uint8_t item = 0; item < 9; ++item) {
        UiState.CurrentScreen = MainMenuScreen;
        UiState.CursorLine = item;
        // Editing is raised before each select so the test can check that opening a screen clears
        // it.
        UiState.Editing = 1;
        Press(KeySelect);
        EXPECT_EQ(UiState.CurrentScreen, screens[item]) << "item " << int{item};
        EXPECT_EQ(UiState.CursorLine, 0) << "item " << int{item};
        EXPECT_EQ(UiState.Editing, 0) << "item " << int{item};
    }
    // The count is taken after all nine selects, so only the EXIT MENU select may have called the
    // hook.
    EXPECT_EQ(Panel.Count("SettingsHook"), 1) << "EXIT MENU alone keeps the settings";
}

TEST_F(MainMenuTest, UnknownKeysAreDropped)
{
    UiState.CursorLine = 3;
    // 9 is not one of the named key codes. The press must change nothing, and the key must still
    // be consumed.
    Press(9);
    EXPECT_EQ(UiState.CursorLine, 3);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

}  // namespace
