/*
 * Drives the simulated instrument through whole power cycles and checks the order of its steps,
 * which state survives ON, and the once-per-second timekeeping. Button1Click switches on and does
 * not return until the power-on steps, the splash and the main loop have run and an OFF has ended
 * the loop. Each call to Panel.onMessages is one ProcessPendingMessages, numbered from 1, so a
 * test acts at a chosen splash frame or loop pass by matching that number. Clicks made inside the
 * callback (OFF, keys, a nested ON) steer the run. The second fixture calls OncePerSecondStep
 * directly with a fixed RPM to test the flight, Hobbs and maintenance counters.
 */
#include "host/powercycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/hooks.h"
#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"
#include "host/frontpanel.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"

namespace {

using Events = std::vector<std::string>;

// The splash processes events once per frame; the first loop pass ends with
// event processing number SplashFrames + 1.
constexpr int SplashFrames = 80;
// With 80 splash frames, call 81 is the first loop pass, so a test that clicks OFF there ends the
// run after exactly one pass.
constexpr int FirstPass = SplashFrames + 1;

class PowerCycleTest : public ::testing::Test {
protected:
    void SetUp() override { ResetInstrument(); }

    // Switches on and runs the given number of loop passes, then OFF.
    static void RunPasses(int passes)
    {
        // Zeroed so the call numbers restart for this ON; RunPasses(1) clicks OFF at call 81, the
        // end of the first pass.
        Panel.messageCount = 0;
        // The OFF is clicked inside message processing, so the loop stops after the pass that made
        // the call, and no further events are recorded.
        Panel.onMessages = [passes](int call) {
            if (call == SplashFrames + passes) {
                Button2Click();
            }
        };
        Button1Click();
    }

    static Events Slice(size_t from, size_t count)
    {
        // Copies count recorded events starting at index from; from + count must not exceed
        // Panel.events.size().
        return Events(Panel.events.begin() + static_cast<long>(from),
                      Panel.events.begin() + static_cast<long>(from + count));
    }
};

TEST_F(PowerCycleTest, PowerOnRunsItsStepsInOrderThenTheLoop)
{
    RunPasses(1);

    // Five power-on steps come before the splash, with the extremes reset hook among them twice.
    const Events start{"ExtremesResetHook", "ContrastHook", "BacklightOnHook", "ExtremesResetHook", "SettingsHook"};
    EXPECT_EQ(Slice(0, start.size()), start);
    const Events frame{"PresentFrame", "HoldSplashFrame", "ProcessPendingMessages"};
    for (int k = 0; k < SplashFrames; ++k) {
        // Each splash frame leaves exactly three events, so frame k starts at index 5 + 3k.
        ASSERT_EQ(Slice(start.size() + 3 * k, 3), frame) << "splash frame " << k;
    }
    // The pressure input reads 0 after ON and the temperature slider has not
    // moved since the program started, so the one pass finds both alarms
    // unacknowledged; FlashPhase 0 shows the dark half of the flash.
    const Events rest{"AlarmOutputOffHook",
                      // the one loop pass
                      "BacklightOnHook", "AlarmOutputOffHook", "Lamp maroon", "HideLcdImage", "PresentFrame",
                      "ShowLcdImage", "ProcessPendingMessages"};
    // Everything after the 80 splash frames: one more AlarmOutputOffHook, then the single pass,
    // which ends in the ProcessPendingMessages where OFF was clicked.
    EXPECT_EQ(Slice(start.size() + 3 * SplashFrames, Panel.events.size() - start.size() - 3 * SplashFrames), rest);
    EXPECT_EQ(AlarmFlags, AlarmPressure | AlarmTemperature);
    EXPECT_EQ(AlarmAcknowledged, 0);
    EXPECT_FALSE(InstrumentOn());
    // The pass hides the LCD image around PresentFrame and shows it again, so it is visible when
    // the loop stops.
    EXPECT_FALSE(Panel.lcdHidden);
}

TEST_F(PowerCycleTest, PowerOnResetsWorkingStateAndKeepsWhatMustSurvive)
{
    // Every settings byte is set to 0x77, so a field the power-on leaves alone keeps that pattern;
    // HobbsCode then gets a readable value to prove it is kept.
    std::memset(&Settings, 0x77, sizeof Settings);
    Settings.HobbsCode = 4321;
    AlarmFlags = 7;
    AlarmAcknowledged = 3;
    FlightTimers = FlightTimersRecord{1, 1, 42, 17, 5, 12, 33, 44, 1234, 55, 66};
    SimulatedInputs.PressureAdcInput = 1472;
    SimulatedInputs.TemperatureAdcInput = 2236;
    UiState.CursorLine = 3;
    UiState.MagCheckCountdown = 9;

    Panel.onMessages = [](int call) {
        // Call 1 is the first splash frame, before any channel has measured.
        if (call == 1) {
            // Before any channel has run and raised an alarm of its own.
            EXPECT_EQ(AlarmFlags, 0);
            EXPECT_EQ(AlarmAcknowledged, 0);
            EXPECT_EQ(Readings.RpmPeriodConstant, 100u * 3125) << "from the default PulsesPerRev";
        }
        // At call 81 the run-mode screen is current, so the splash has handed over to the loop.
        if (call == FirstPass) {
            EXPECT_EQ(UiState.CurrentScreen, &RunModeScreen);
            Button2Click();
        }
    };
    Button1Click();

    EXPECT_EQ(Settings.Contrast, 32);
    EXPECT_EQ(Settings.PressureCalOffset, 0);
    EXPECT_EQ(Settings.TemperatureCalOffset, 0);
    EXPECT_EQ(Settings.HobbsCode, 4321u);
    // ON zeroes the simulated pressure input but not the temperature input.
    EXPECT_EQ(SimulatedInputs.PressureAdcInput, 0u);
    EXPECT_EQ(SimulatedInputs.TemperatureAdcInput, 2236u);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(UiState.MagCheckCountdown, 9);

    const FlightTimersRecord &t = FlightTimers;
    // In-flight state and flight hours and minutes are cleared; seconds, landing delay, Hobbs and
    // maintenance counts survive.
    EXPECT_EQ(t.InFlight, 0);
    EXPECT_EQ(t.FlightCounted, 0);
    EXPECT_EQ(t.FlightHours, 0);
    EXPECT_EQ(t.FlightMinutes, 0);
    EXPECT_EQ(t.FlightSeconds, 42) << "seconds survive a power-on";
    EXPECT_EQ(t.LandingDelay, 12);
    EXPECT_EQ(t.HobbsSeconds, 33);
    EXPECT_EQ(t.HobbsMinutes, 44);
    EXPECT_EQ(t.HobbsHours, 1234u);
    EXPECT_EQ(t.MaintenanceMinutes, 55);
    EXPECT_EQ(t.MaintenanceHours, 66u);
}

TEST_F(PowerCycleTest, SplashRunsOnlyThePressureChannelAndEachPassRunsAllThree)
{
    // The panel slider and the latched pulses both read 300, yet the splash must sample neither.
    Panel.rpmSlider = 300;
    SimulatedInputs.RpmLatchedPulses = 300;
    SimulatedInputs.TemperatureAdcInput = 3055;
    Panel.onMessages = [](int call) {
        if (call == 1) {
            // Moving the pressure slider on call 1 leaves frames 2 to 80 to measure it.
            TrackBar1Change(1472);
        }
        if (call == SplashFrames) {
            EXPECT_EQ(Readings.PressureAdc, 1472u) << "the frames after the slider moved measured it";
            EXPECT_GT(Readings.PressureFilterState, 0u) << "the filter settles during the splash";
            EXPECT_EQ(Readings.Rpm, 0u);
            EXPECT_EQ(Panel.Label(ValueLabel::Rpm), 0u) << "the RPM slider is not sampled";
            EXPECT_EQ(Readings.TemperatureAdc, 0u);
        }
        if (call == FirstPass) {
            // Pass 1 measures RPM: 300 latched pulses give 6000, the same factor of 20 as the 100
            // pulses that give 2000 in the pass test below. The 3055 temperature input gives 100.
            EXPECT_EQ(Readings.Rpm, 6000u);
            EXPECT_EQ(Panel.Label(ValueLabel::Rpm), 300u);
            EXPECT_EQ(Readings.Temperature, 100);
            Button2Click();
        }
    };
    Button1Click();
}

TEST_F(PowerCycleTest, HobbsCodeAndTimesSurviveOffAndOn)
{
    // The second cycle must reset the calibration offset changed between cycles but keep the Hobbs
    // code and the hour counters.
    RunPasses(1);
    Settings.HobbsCode = 1357;
    Settings.PressureCalOffset = -20;
    FlightTimers.HobbsHours = 250;
    FlightTimers.MaintenanceHours = 25;
    RunPasses(1);
    EXPECT_EQ(Settings.HobbsCode, 1357u);
    EXPECT_EQ(Settings.PressureCalOffset, 0);
    EXPECT_EQ(FlightTimers.HobbsHours, 250u);
    EXPECT_EQ(FlightTimers.MaintenanceHours, 25u);
}

TEST_F(PowerCycleTest, MaximaStartFromThePreviousCyclesReadings)
{
    Readings.Pressure = 1500;
    Readings.PressureMax = 0;
    Readings.Rpm = 2400;
    Readings.RpmMax = 9000;
    RunPasses(1);
    // ON copies the current readings into the maxima: PressureMax rises from 0 to 1500 and RpmMax
    // falls from 9000 to 2400, so the old maxima are replaced rather than compared.
    EXPECT_EQ(Readings.PressureMax, 1500);
    EXPECT_EQ(Readings.RpmMax, 2400u);
}

TEST_F(PowerCycleTest, OffDuringTheSplashIsIgnored)
{
    int passes = 0;
    Panel.onMessages = [&passes](int call) {
        // OFF on call 5 falls inside the splash and has no effect; only calls past 80 are counted
        // as passes.
        if (call == 5) {
            Button2Click();
        }
        if (call > SplashFrames && ++passes == 3) {
            Button2Click();
        }
    };
    Button1Click();
    // passes reaches 3 only if the loop ran and the second OFF ended it at the third pass.
    EXPECT_EQ(passes, 3) << "the loop ran until the second OFF";
}

TEST_F(PowerCycleTest, KeyClickedBeforeOnIsDiscarded)
{
    // The key is queued while the instrument is off; seenBySplash starts at KeySelect, so the
    // check fails if call 1 never runs.
    Image6Click();
    KeyEvent seenBySplash = KeySelect;
    Panel.onMessages = [&seenBySplash](int call) {
        if (call == 1) {
            seenBySplash = UiState.PendingKey;
        }
        if (call == FirstPass) {
            Button2Click();
        }
    };
    Button1Click();
    EXPECT_EQ(seenBySplash, KeyNone);
}

TEST_F(PowerCycleTest, OnWhileOnRestartsWithoutASecondLoop)
{
    // The restart comes once inside the splash (call 10) and once inside the loop (call 85).
    for (int restartAt : {10, FirstPass + 4}) {
        SCOPED_TRACE(restartAt);
        ResetInstrument();
        int returnsFromNestedOn = 0;
        Panel.onMessages = [&](int call) {
            if (call == restartAt - 1) {
                // Changed one call before the restart, so a final Contrast of 32 proves the
                // power-on sequence reloaded the defaults.
                Settings.Contrast = 5;
            }
            if (call == restartAt) {
                // The nested ON returns at once and leaves the instrument on; the outer loop then
                // reruns the power-on and a full splash.
                Button1Click();
                ++returnsFromNestedOn;
                EXPECT_TRUE(InstrumentOn());
            }
            // The restart adds a whole splash, so OFF comes two calls after restartAt + 80; for
            // restartAt 10 that is call 92.
            if (call == restartAt + SplashFrames + 2) {
                Button2Click();
            }
        };
        Button1Click();

        EXPECT_EQ(returnsFromNestedOn, 1) << "the nested ON returned at once";
        // No message is processed after that OFF, so only one loop was running.
        EXPECT_EQ(Panel.messageCount, restartAt + SplashFrames + 2) << "one OFF ended the one loop";
        EXPECT_EQ(Panel.Count("SettingsHook"), 2) << "the power-on sequence ran again";
        EXPECT_EQ(Settings.Contrast, 32);
        EXPECT_FALSE(InstrumentOn());
    }
}

TEST_F(PowerCycleTest, CloseWhileOnWaitsForOff)
{
    // While on, closing is refused; the window closes once, after the OFF, and that is the last
    // recorded event.
    EXPECT_TRUE(RequestClose()) << "while off the window may close at once";

    Panel.onMessages = [](int call) {
        if (call == FirstPass) {
            EXPECT_FALSE(RequestClose());
        }
        if (call == FirstPass + 5) {
            EXPECT_EQ(Panel.closeCount, 0) << "the instrument keeps running";
            Button2Click();
        }
    };
    Button1Click();
    EXPECT_EQ(Panel.closeCount, 1);
    EXPECT_EQ(Panel.events.back(), "CloseApplication");
}

// The pass that takes the key presents the screen it began with; the screen
// it chose draws from the next pass on.
TEST_F(PowerCycleTest, ScreenChosenInAPassShowsFromTheNextOne)
{
    // Readings clear of every alarm, so the key is not spent acknowledging.
    SimulatedInputs.TemperatureAdcInput = 2236;
    Panel.onMessages = [](int call) {
        if (call == 1) {
            // The 1472 slider value and the 2236 temperature input keep every alarm clear, as
            // asserted at call 81.
            TrackBar1Change(1472);
        }
        if (call == FirstPass) {
            ASSERT_EQ(AlarmFlags, 0);
            // The key clicked during the first pass's messages is taken by the second pass, which
            // still presents the run-mode screen; the third pass, ended by OFF at call 83,
            // presents the main menu.
            Image5Click();
        }
        if (call == FirstPass + 2) {
            Button2Click();
        }
    };
    Button1Click();

    // 80 splash frames plus three passes at calls 81 to 83, so frames 81 and 82 are the second and
    // third passes.
    ASSERT_EQ(Panel.frames.size(), static_cast<size_t>(SplashFrames + 3));
    const auto shows = [](const FrameImage &frame, uint8_t x, const char *text) {
        // Copies a recorded frame over FrameBuffer so that ShowsText can check it.
        std::copy(frame.begin(), frame.end(), FrameBuffer);
        return ShowsText(x, 0, text);
    };
    EXPECT_TRUE(shows(Panel.frames[SplashFrames + 1], 0, "00:00")) << "the pass that took the key";
    EXPECT_TRUE(shows(Panel.frames[SplashFrames + 2], 28, "MAIN MENU")) << "the pass after it";
    EXPECT_EQ(UiState.CurrentScreen, &MainMenuScreen);
}

TEST_F(PowerCycleTest, PassReadsBoxesAndBacklightAndConsumesTheSecondTick)
{
    RunPasses(1);
    Panel.events.clear();
    // Both panel checkboxes are ticked and the backlight setting is off, and the pass must read
    // all three.
    Panel.calibrateTicked = true;
    Panel.keyFastTicked = true;
    Settings.Backlight = 0;
    UiState.SecondTick = 1;
    // 2000 RPM, measured by the pass itself before the once-per-second step.
    SimulatedInputs.RpmLatchedPulses = 100;
    // One pass with SecondTick set takes CalibrateMode 1 and AdjustStep 10 from the boxes, turns
    // the backlight off, and runs the once-per-second step, which clears the tick.
    MainLoopPass();
    EXPECT_EQ(UiState.CalibrateMode, 1);
    EXPECT_EQ(UiState.AdjustStep, 10);
    EXPECT_EQ(UiState.SecondTick, 0);
    EXPECT_EQ(FlightTimers.HobbsSeconds, 1) << "the once-per-second step ran";
    EXPECT_EQ(Panel.Count("BacklightOffHook"), 1);

    Panel.calibrateTicked = false;
    Panel.keyFastTicked = false;
    // Unticked boxes give AdjustStep 1, and without a tick Hobbs time does not advance.
    MainLoopPass();
    EXPECT_EQ(UiState.CalibrateMode, 0);
    EXPECT_EQ(UiState.AdjustStep, 1);
    EXPECT_EQ(FlightTimers.HobbsSeconds, 1) << "no tick, no step";
}

TEST_F(PowerCycleTest, LampFollowsUnacknowledgedAlarmsAndFlashPhase)
{
    const struct {
        uint8_t flags, acknowledged, phase;
        Events expected;
    } cases[] = {
        {0, 0, 1, {"Lamp maroon", "AlarmOutputOffHook"}},
        {1, 0, 1, {"AlarmOutputOnHook", "Lamp red"}},
        {1, 0, 0, {"AlarmOutputOffHook", "Lamp maroon"}},
        {AlarmPressure | AlarmTemperature, AlarmPressure, 1, {"AlarmOutputOnHook", "Lamp red"}},
        {AlarmPressure | AlarmTemperature, AlarmPressure | AlarmTemperature, 1, {"Lamp maroon", "AlarmOutputOffHook"}},
        {0, AlarmRpm, 1, {"Lamp maroon", "AlarmOutputOffHook"}},
    };
    // The lamp is red with the output on only when a flag lacks its acknowledgement and FlashPhase
    // is 1. An acknowledgement bit with no flag, as in the last case, changes nothing, and the
    // order of the two events is checked as well.
    for (const auto &c : cases) {
        Panel.events.clear();
        AlarmFlags = c.flags;
        AlarmAcknowledged = c.acknowledged;
        UiState.FlashPhase = c.phase;
        UpdateAlarmLamp();
        EXPECT_EQ(Panel.events, c.expected)
            << "flags " << int{c.flags} << " acknowledged " << int{c.acknowledged} << " phase " << int{c.phase};
    }
}

class OncePerSecondTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        // Defaults give TakeoffRpm, HobbsRpm and FlightDetect their default values, and clearing
        // the events makes hook counts start at zero.
        LoadDefaultSettings();
        Panel.events.clear();
    }

    // Holds Readings.Rpm fixed and calls the step n times, so each call is one simulated second
    // with nothing measured in between.
    static void Ticks(int n, uint32_t rpm)
    {
        Readings.Rpm = rpm;
        for (int i = 0; i < n; ++i) {
            OncePerSecondStep();
        }
    }
};

TEST_F(OncePerSecondTest, ShortFlightEndsOnThirtiethTickBelowTakeoffUnlogged)
{
    // A tick at TakeoffRpm starts the flight and loads a 30-tick landing delay; the 30th tick
    // below TakeoffRpm ends it.
    Ticks(1, Settings.TakeoffRpm);
    EXPECT_EQ(FlightTimers.InFlight, 1);
    EXPECT_EQ(FlightTimers.LandingDelay, 30);
    Ticks(29, Settings.TakeoffRpm - 1);
    EXPECT_EQ(FlightTimers.InFlight, 1);
    Ticks(1, Settings.TakeoffRpm - 1);
    EXPECT_EQ(FlightTimers.InFlight, 0);
    EXPECT_EQ(FlightTimers.FlightSeconds, 30) << "the flight time is left as it was";
    EXPECT_EQ(Panel.Count("FlightHook"), 0);
    // FlightLogHours[0] stays above 99 here, whereas a written entry holds real hours, as the next
    // test shows with 0.
    EXPECT_GT(FlightLogHours[0], 99);
}

TEST_F(OncePerSecondTest, CountedFlightLogsEachMinuteAndItsEnd)
{
    // Sixty ticks at 2000 RPM make the flight counted and fire FlightHook at the minute.
    Ticks(60, 2000);
    EXPECT_EQ(FlightTimers.FlightCounted, 1);
    EXPECT_EQ(FlightTimers.FlightMinutes, 1);
    EXPECT_EQ(Panel.Count("FlightHook"), 1);
    EXPECT_GT(FlightLogHours[0], 99) << "a minute of a running flight is not logged";
    Ticks(30, 0);
    EXPECT_EQ(FlightTimers.InFlight, 0);
    EXPECT_EQ(FlightTimers.FlightCounted, 1);
    EXPECT_EQ(Panel.Count("FlightHook"), 2);
    // The landing delay is flight time too.
    EXPECT_EQ(FlightLogHours[0], 0);
    // 60 ticks in flight plus the 30-tick landing delay make 90 seconds, logged as 0 h 1 min.
    EXPECT_EQ(FlightLogMinutes[0], 1);
    EXPECT_GT(FlightLogHours[1], 99);
}

TEST_F(OncePerSecondTest, FlightTimeWrapsAfter99Hours59Minutes59Seconds)
{
    Ticks(1, 2000);
    FlightTimers.FlightHours = 99;
    FlightTimers.FlightMinutes = 59;
    FlightTimers.FlightSeconds = 59;
    // The tick after 99:59:59 returns all three fields to 0.
    Ticks(1, 2000);
    EXPECT_EQ(FlightTimers.FlightHours, 0);
    EXPECT_EQ(FlightTimers.FlightMinutes, 0);
    EXPECT_EQ(FlightTimers.FlightSeconds, 0);
}

TEST_F(OncePerSecondTest, ManualFlightNeverStartsButEndsByItself)
{
    // With FlightDetect 0, RPM never starts a flight, but the landing delay still ends a flight
    // whose InFlight was set by hand.
    Settings.FlightDetect = 0;
    Ticks(5, 2000);
    EXPECT_EQ(FlightTimers.InFlight, 0);
    EXPECT_EQ(FlightTimers.LandingDelay, 30) << "reloaded whatever FlightDetect says";

    FlightTimers.InFlight = 1;  // started by hand
    Ticks(30, 0);
    EXPECT_EQ(FlightTimers.InFlight, 0);
}

TEST_F(OncePerSecondTest, HobbsRunsOnlyAtOrAboveHobbsRpm)
{
    // 59 ticks just below HobbsRpm add nothing; 60 ticks at HobbsRpm roll one minute and fire
    // HobbsHook once.
    Ticks(59, Settings.HobbsRpm - 1);
    EXPECT_EQ(FlightTimers.HobbsSeconds, 0);
    Ticks(60, Settings.HobbsRpm);
    EXPECT_EQ(FlightTimers.HobbsSeconds, 0);
    EXPECT_EQ(FlightTimers.HobbsMinutes, 1);
    EXPECT_EQ(Panel.Count("HobbsHook"), 1);
}

TEST_F(OncePerSecondTest, HobbsHoursStopAt10000WhileMinutesWrap)
{
    // At 10000 hours a minute rollover clears the minutes without adding an hour.
    FlightTimers.HobbsHours = 10000;
    FlightTimers.HobbsMinutes = 59;
    FlightTimers.HobbsSeconds = 59;
    Ticks(1, 2000);
    EXPECT_EQ(FlightTimers.HobbsHours, 10000u);
    EXPECT_EQ(FlightTimers.HobbsMinutes, 0);

    FlightTimers.HobbsHours = 9999;
    FlightTimers.HobbsMinutes = 75;  // entered as a decimal fraction
    FlightTimers.HobbsSeconds = 59;
    // Minutes of 75 are past 59, so the rollover still happens: 9999 becomes 10000 and the minutes
    // go to 0.
    Ticks(1, 2000);
    EXPECT_EQ(FlightTimers.HobbsHours, 10000u);
    EXPECT_EQ(FlightTimers.HobbsMinutes, 0);
}

TEST_F(OncePerSecondTest, MaintenanceCountsDownOncePerHobbsMinuteAndStopsAtZero)
{
    const struct {
        uint32_t hours;
        uint8_t minutes;
        uint32_t hoursAfter;
        uint8_t minutesAfter;
    } cases[] = {{1, 0, 0, 59}, {0, 0, 0, 0}, {0, 1, 0, 0}, {7, 30, 7, 29}};
    // HobbsSeconds 59 makes each single tick a Hobbs minute rollover, which takes one maintenance
    // minute: 1:00 becomes 0:59 and 7:30 becomes 7:29, while 0:00 stays at zero.
    for (const auto &c : cases) {
        FlightTimers.MaintenanceHours = c.hours;
        FlightTimers.MaintenanceMinutes = c.minutes;
        FlightTimers.HobbsSeconds = 59;
        Ticks(1, 2000);
        EXPECT_EQ(FlightTimers.MaintenanceHours, c.hoursAfter) << c.hours << ":" << int{c.minutes};
        EXPECT_EQ(FlightTimers.MaintenanceMinutes, c.minutesAfter) << c.hours << ":" << int{c.minutes};
    }
}

}  // namespace
