/*
 * Tests the run-mode screen and the MAX VALUES and flight START/STOP pages it opens, running one
 * screen handler pass at a time through the function pointer in UiState.CurrentScreen. Each pass
 * takes the pending key, and a handler may swap the pointer so the next pass runs another page.
 * The fixture starts every test from a reset instrument with default settings on the run-mode
 * screen and an empty record of panel calls. The tests cover several rules: new alarms take a key
 * before it acts, a magneto check swallows one key, each page's layout follows the settings, and
 * only flights of a full minute are logged.
 */
#include <gtest/gtest.h>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/icons.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/powercycle.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"

namespace {

class RunModeTest : public ::testing::Test {
protected:
    // Clearing Panel.events last means a Panel.Count in a test sees only the hook calls made by
    // that test's own passes.
    void SetUp() override
    {
        ResetInstrument();
        LoadDefaultSettings();
        UiState.CurrentScreen = RunModeScreen;
        Panel.events.clear();
    }

    // One pass of the current screen with the key pending.
    static void Press(KeyEvent key)
    {
        // Clearing first lets the Shows* checks see only what this one pass drew, not what was
        // left from earlier passes.
        ClearFrame();
        UiState.PendingKey = key;
        // The pointer is read fresh on every call, so a handler that switches screens during this
        // pass makes the next Press run the new page.
        UiState.CurrentScreen();
    }
};

// --- alarms ------------------------------------------------------------------

TEST_F(RunModeTest, FirstKeyAcknowledgesANewAlarmAndTheSecondOpensTheMenu)
{
    // Nothing is acknowledged yet, so the pressure alarm counts as new. The cursor and edit flag
    // are set nonzero so the menu opening at the second key can be seen to reset them to 0.
    AlarmFlags = AlarmPressure;
    UiState.CursorLine = 5;
    UiState.Editing = 1;
    Press(KeySelect);
    // The first key is used up (PendingKey is back to KeyNone) and only copies the alarm bit into
    // AlarmAcknowledged. It does not open the menu.
    EXPECT_EQ(AlarmAcknowledged, AlarmPressure);
    EXPECT_EQ(UiState.CurrentScreen, RunModeScreen);
    EXPECT_EQ(UiState.PendingKey, KeyNone);

    Press(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(RunModeTest, OneKeyAcknowledgesEveryNewAlarm)
{
    // Two new alarm bits at once: a single knob turn acknowledges both, and the page stays on run
    // mode.
    AlarmFlags = AlarmRpm | AlarmTemperature;
    Press(KeyKnobCw);
    EXPECT_EQ(AlarmAcknowledged, AlarmRpm | AlarmTemperature);
    EXPECT_EQ(UiState.CurrentScreen, RunModeScreen);
}

TEST_F(RunModeTest, OnlyANewAlarmHoldsTheKeyBack)
{
    // Pressure acknowledged before, RPM new: the key only acknowledges RPM.
    AlarmFlags = AlarmPressure | AlarmRpm;
    // With pressure already acknowledged, only the RPM bit is new, so this first press is taken
    // for the acknowledgement.
    AlarmAcknowledged = AlarmPressure;
    Press(KeyKnobCcw);
    EXPECT_EQ(AlarmAcknowledged, AlarmPressure | AlarmRpm);
    EXPECT_EQ(UiState.CurrentScreen, RunModeScreen);
    // Every active alarm acknowledged: the key acts.
    Press(KeyKnobCcw);
    // Once AlarmAcknowledged covers all of AlarmFlags, the anticlockwise knob does its usual job
    // and opens MAX VALUES.
    EXPECT_EQ(UiState.CurrentScreen, MaxValuesScreen);
    // An acknowledged bit whose alarm has ended is no new alarm either.
    EXPECT_EQ(AlarmAcknowledged & AlarmTemperature, 0);
}

// --- the key table ----------------------------------------------------------------

TEST_F(RunModeTest, KeysOpenTheirScreens)
{
    // One row of the key table: the key, the two settings that decide what some keys do, and the
    // screen the pass must leave current.
    struct Case {
        const char *what;
        KeyEvent key;
        uint8_t rpmDisplay;
        uint8_t flightDetect;
        ScreenHandler expected;
    };
    // Left opens START/STOP only when RPM display is on and flight detection is off. The raw code
    // 6 is no named key, yet it is still used up and leaves run mode unchanged.
    const Case cases[] = {
        {"select", KeySelect, 1, 1, MainMenuScreen},
        {"select without RPM", KeySelect, 0, 1, MainMenuScreen},
        {"knob clockwise", KeyKnobCw, 1, 1, MaxValuesScreen},
        {"knob anticlockwise", KeyKnobCcw, 0, 0, MaxValuesScreen},
        {"left, manual flights", KeyLeft, 1, 0, FlightStartStopScreen},
        {"left, detected flights", KeyLeft, 1, 1, RunModeScreen},
        {"left without RPM", KeyLeft, 0, 0, RunModeScreen},
        {"an unknown code", 6, 1, 0, RunModeScreen},
    };
    for (const Case &c : cases) {
        // Each row starts again on run mode, because the row before may have switched screens.
        UiState.CurrentScreen = RunModeScreen;
        Settings.RpmDisplay = c.rpmDisplay;
        Settings.FlightDetect = c.flightDetect;
        Press(c.key);
        EXPECT_EQ(UiState.CurrentScreen, c.expected) << c.what;
        EXPECT_EQ(UiState.PendingKey, KeyNone) << c.what;
        // No row uses the right button, so no row may start a magneto check.
        EXPECT_EQ(UiState.MagCheckCountdown, 0) << c.what;
    }
}

// --- magneto check ------------------------------------------------------------------

TEST_F(RunModeTest, RightButtonStartsAMagnetoCheckFromTheCurrentRpm)
{
    // The right button starts a countdown of 60 and stores the RPM of that moment, here 2350, as
    // the reference.
    Readings.Rpm = 2350;
    Press(KeyRight);
    EXPECT_EQ(UiState.MagCheckCountdown, 60);
    EXPECT_EQ(UiState.MagCheckReference, 2350u);
    EXPECT_EQ(UiState.CurrentScreen, RunModeScreen);
}

// The page comes first and the key after it: the pass that starts or ends a
// check still shows the top line as it was, the next pass the change.
TEST_F(RunModeTest, PageIsDrawnBeforeTheKeyActs)
{
    const auto showsCheckTitle = [] { return ShowsTextCentred(64, 0, "** MAG CHECK **"); };
    Press(KeyRight);
    ASSERT_EQ(UiState.MagCheckCountdown, 60);
    EXPECT_TRUE(ShowsText(0, 0, "00:00"));
    Press(KeyNone);
    EXPECT_TRUE(showsCheckTitle());
    Press(KeySelect);
    ASSERT_EQ(UiState.MagCheckCountdown, 0);
    EXPECT_TRUE(showsCheckTitle());
    // Trace: the Right pass still shows the clock "00:00", the next pass the title, the Select
    // pass that ends the check still the title, and only the pass after it the clock again.
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 0, "00:00"));
}

TEST_F(RunModeTest, NoMagnetoCheckWithoutTheRpmDisplay)
{
    // With RPM display off, the right button starts no check, and the countdown stays 0.
    Settings.RpmDisplay = 0;
    Press(KeyRight);
    EXPECT_EQ(UiState.MagCheckCountdown, 0);
}

TEST_F(RunModeTest, AKeyDuringTheCheckOnlyEndsIt)
{
    // Each pass re-arms a new temperature alarm, a running check and manual flights, so that left
    // could otherwise open START/STOP. The key must only end the check: no acknowledgement and no
    // change of screen.
    for (KeyEvent key : {KeySelect, KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight}) {
        Settings.FlightDetect = 0;
        AlarmFlags = AlarmTemperature;
        AlarmAcknowledged = 0;
        UiState.MagCheckCountdown = 30;
        UiState.CurrentScreen = RunModeScreen;
        Press(key);
        EXPECT_EQ(UiState.MagCheckCountdown, 0) << "key " << int{key};
        EXPECT_EQ(UiState.CurrentScreen, RunModeScreen) << "key " << int{key};
        EXPECT_EQ(AlarmAcknowledged, 0) << "key " << int{key};
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
    // The next key acts normally: it acknowledges.
    Press(KeyRight);
    EXPECT_EQ(AlarmAcknowledged, AlarmTemperature);
    EXPECT_EQ(UiState.MagCheckCountdown, 0);
}

// --- MAX VALUES ---------------------------------------------------------------------

TEST_F(RunModeTest, MaxValuesShowsRpmAndPressure)
{
    // Default settings give the RPM row and the pressure row in mB. The values are drawn
    // right-aligned in fixed fields, so 2400 appears as " 2400" at x 57, with the RESET label on
    // the bottom row.
    Readings.RpmMax = 2400;
    Readings.PressureMax = 1013;
    UiState.CurrentScreen = MaxValuesScreen;
    Press(KeyNone);

    EXPECT_TRUE(ShowsText(24, 0, "MAX VALUES"));
    EXPECT_TRUE(ShowsText(0, 15, "RPM:"));
    EXPECT_TRUE(ShowsText(57, 15, " 2400", 0, 1));
    EXPECT_TRUE(ShowsText(0, 34, "PRESS:"));
    EXPECT_TRUE(ShowsText(65, 34, "1013", 0, 1));
    EXPECT_TRUE(ShowsTextCentred(112, 34, "mB"));
    EXPECT_TRUE(ShowsText(0, 56, " RESET ", 1));
}

// With the percentage on, the RPM number moves from x 57 to x 31 to make room. 4500 of a 6000 span
// gives 75.0%, and in bar a maximum of 250 shows as 2.50.
TEST_F(RunModeTest, MaxValuesShowsThePercentageBesideTheRpm)
{
    Settings.RpmPercent = 1;
    Settings.RpmSpan = 6000;
    Readings.RpmMax = 4500;
    Readings.PressureMax = 250;
    Settings.PressureUnit = 1;  // bar
    UiState.CurrentScreen = MaxValuesScreen;
    Press(KeyNone);

    EXPECT_TRUE(ShowsText(31, 15, " 4500", 0, 1));
    EXPECT_TRUE(ShowsText(78, 15, " 75.0%", 0, 1));
    EXPECT_TRUE(ShowsText(55, 34, "2.50", 0, 1));
    EXPECT_TRUE(ShowsTextCentred(102, 34, "bar"));
}

// The percentage keeps its tenths: it is worked out in floating point.
TEST_F(RunModeTest, MaxValuesPercentageHasItsTenths)
{
    // Worked cases: 4567/6000 is 76.116, shown as 76.1; 2000/6000 is 33.33, shown as 33.3; 99/500
    // is 19.8. The RPM keeps a five-character field, so 99 shows as "   99".
    const struct {
        uint32_t rpmMax, span;
        const char *rpm, *percent;
    } cases[] = {
        {4567, 6000, " 4567", " 76.1%"},
        {2000, 6000, " 2000", " 33.3%"},
        {6000, 6000, " 6000", "100.0%"},
        {99, 500, "   99", " 19.8%"},
    };
    Settings.RpmPercent = 1;
    UiState.CurrentScreen = MaxValuesScreen;
    for (const auto &c : cases) {
        Settings.RpmSpan = c.span;
        Readings.RpmMax = c.rpmMax;
        Press(KeyNone);
        EXPECT_TRUE(ShowsText(31, 15, c.rpm, 0, 1)) << c.rpmMax;
        EXPECT_TRUE(ShowsText(78, 15, c.percent, 0, 1)) << c.rpmMax << " of " << c.span;
    }
}

TEST_F(RunModeTest, MaxValuesWithoutRpmShowsThePressureRowHigher)
{
    // Without the RPM display, the rows 8 to 22 stay blank and the pressure row rises from y 34 to
    // y 24. Unit 3 shows 103 as 1.03, with its unit split over two lines at y 23 and y 31.
    Settings.RpmDisplay = 0;
    Settings.RpmPercent = 1;  // counts only with the RPM display
    Settings.PressureUnit = 3;
    Readings.PressureMax = 103;
    UiState.CurrentScreen = MaxValuesScreen;
    Press(KeyNone);

    EXPECT_TRUE(BlankArea(0, 8, 127, 22));
    EXPECT_TRUE(ShowsText(0, 24, "PRESS:"));
    EXPECT_TRUE(ShowsText(65, 24, "1.03", 0, 1));
    EXPECT_TRUE(ShowsTextCentred(112, 23, "kg/"));
    EXPECT_TRUE(ShowsTextCentred(112, 31, "cm2"));
}

TEST_F(RunModeTest, MaxValuesFoldsMillimetresOfMercury)
{
    // In the layout with RPM, unit 5 is also folded over two lines, at y 33 and y 41 beside the
    // pressure row.
    Settings.PressureUnit = 5;
    UiState.CurrentScreen = MaxValuesScreen;
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(112, 33, "mm"));
    EXPECT_TRUE(ShowsTextCentred(112, 41, "HG"));
}

// Left is RESET here: it sets PressureMax back to the current pressure (1400 becomes 900), calls
// the reset hook once and stays on the page, even with a pressure alarm active.
TEST_F(RunModeTest, ResetKeepsThePageAndOtherKeysGoHome)
{
    Readings.Pressure = 900;
    Readings.PressureMax = 1400;
    AlarmFlags = AlarmPressure;
    UiState.CurrentScreen = MaxValuesScreen;
    Press(KeyLeft);
    EXPECT_EQ(UiState.CurrentScreen, MaxValuesScreen);
    EXPECT_EQ(Readings.PressureMax, 900);
    EXPECT_EQ(Panel.Count("ExtremesResetHook"), 1);

    for (KeyEvent key : {KeySelect, KeyKnobCw, KeyKnobCcw, KeyRight}) {
        UiState.CurrentScreen = MaxValuesScreen;
        Press(key);
        EXPECT_EQ(UiState.CurrentScreen, RunModeScreen) << "key " << int{key};
    }
    EXPECT_EQ(AlarmAcknowledged, 0);  // this page acknowledges nothing
    UiState.CurrentScreen = MaxValuesScreen;
    // The unknown code 6 is used up without leaving the page, unlike the four named keys above.
    Press(6);
    EXPECT_EQ(UiState.CurrentScreen, MaxValuesScreen);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

// --- START/STOP ---------------------------------------------------------------------

TEST_F(RunModeTest, StartStopAsksWithTheQuestionIcon)
{
    // With no flight running, the page offers START in both its prompt and its soft-key label.
    UiState.CurrentScreen = FlightStartStopScreen;
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(84, 10, "START", 0, 1));
    EXPECT_TRUE(ShowsTextCentred(84, 30, "FLIGHT", 0, 1));
    EXPECT_TRUE(ShowsText(0, 56, " START ", 1));
    EXPECT_TRUE(ShowsIcon(3));

    // The same page with InFlight set turns both the prompt and the label into STOP.
    FlightTimers.InFlight = 1;
    Press(KeyNone);
    EXPECT_TRUE(ShowsTextCentred(84, 10, "STOP", 0, 1));
    EXPECT_TRUE(ShowsTextCentred(84, 30, "FLIGHT", 0, 1));
    EXPECT_TRUE(ShowsText(0, 56, " STOP ", 1));
}

TEST_F(RunModeTest, LeftStartsAFlightFromZero)
{
    // The counters are preloaded with nonzero values and FlightCounted is set, so the test can see
    // START clear all of them.
    FlightTimers.FlightSeconds = 12;
    FlightTimers.FlightMinutes = 34;
    FlightTimers.FlightHours = 5;
    FlightTimers.FlightCounted = 1;
    UiState.CurrentScreen = FlightStartStopScreen;
    Press(KeyLeft);
    EXPECT_EQ(FlightTimers.InFlight, 1);
    EXPECT_EQ(FlightTimers.FlightCounted, 0);
    EXPECT_EQ(FlightTimers.FlightSeconds, 0);
    EXPECT_EQ(FlightTimers.FlightMinutes, 0);
    EXPECT_EQ(FlightTimers.FlightHours, 0);
    EXPECT_EQ(UiState.CurrentScreen, RunModeScreen);
}

TEST_F(RunModeTest, OtherKeysLeaveStartStopWithoutChangingTheFlight)
{
    // InFlight stays 0 after each key, so leaving the page never starts a flight.
    for (KeyEvent key : {KeySelect, KeyKnobCw, KeyKnobCcw, KeyRight}) {
        UiState.CurrentScreen = FlightStartStopScreen;
        Press(key);
        EXPECT_EQ(UiState.CurrentScreen, RunModeScreen) << "key " << int{key};
        EXPECT_EQ(FlightTimers.InFlight, 0);
    }
}

TEST_F(RunModeTest, OnlyAFlightOfAFullMinuteReachesTheLog)
{
    // Manual flights make Left on run mode open START/STOP, so each pair of Left presses opens the
    // page and then toggles the flight.
    Settings.FlightDetect = 0;
    Readings.Rpm = 0;
    FlightTimers.LandingDelay = 0;
    const auto fly = [](int seconds) {
        UiState.CurrentScreen = RunModeScreen;
        Press(KeyLeft);
        Press(KeyLeft);  // START
        ASSERT_EQ(FlightTimers.InFlight, 1);
        for (int s = 0; s < seconds; ++s) {
            OncePerSecondStep();
        }
        Press(KeyLeft);
        Press(KeyLeft);  // STOP
        ASSERT_EQ(FlightTimers.InFlight, 0);
    };

    // A 59-second flight reaches no hook, and the first log slot still holds an hours value above
    // 99 rather than a logged flight.
    fly(59);
    EXPECT_EQ(Panel.Count("FlightHook"), 0);
    EXPECT_EQ(FlightTimers.FlightSeconds, 59);  // the time stays on the counters
    EXPECT_GT(FlightLogHours[0], 99);

    // START zeroes the counters again, so 61 seconds end at 1 min 1 s, and the first log slot now
    // holds 0 h 1 min, while slot 1 is untouched.
    fly(61);
    // One at the end of the first minute, one at the stop.
    EXPECT_EQ(Panel.Count("FlightHook"), 2);
    EXPECT_EQ(FlightTimers.FlightMinutes, 1);
    EXPECT_EQ(FlightTimers.FlightSeconds, 1);
    EXPECT_EQ(FlightLogHours[0], 0);
    EXPECT_EQ(FlightLogMinutes[0], 1);
    EXPECT_GT(FlightLogHours[1], 99);
}

}  // namespace
