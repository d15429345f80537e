/*
 * Checks the RPM measurement, in which UpdateRpm turns either the pulses latched in a timer window
 * or the period between pulses into Readings.Rpm. The reading is clamped and averaged in a ring of
 * up to 32 readings while new ones stay within a band; the code also tracks the maximum and raises
 * the RPM alarm. The tests feed it through SimulatedInputs and the host Panel slider. Time mode
 * divides a constant that ComputeRpmPeriodConstant must recompute after PulsesPerRev changes,
 * while pulse mode reads PulsesPerRev on every pass.
 */
#include "firmware/measure/rpm.h"

#include <gtest/gtest.h>

#include <vector>

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/simulated_inputs.h"
#include "host/frontpanel.h"
#include "tests/support/recording_panel.h"

namespace {

class RpmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a reset instrument and the default settings, with the period
        // constant matching the default 6.0 pulses per revolution.
        ResetInstrument();
        LoadDefaultSettings();
        ComputeRpmPeriodConstant();
    }

    // One pass in PULSE mode with the given pulses latched from the last window.
    static uint32_t PulsePass(uint32_t latched)
    {
        // Writing the latched count directly skips the timer window, so each call yields one new
        // reading.
        SimulatedInputs.RpmLatchedPulses = latched;
        UpdateRpm();
        return Readings.Rpm;
    }

    // One pass in TIME mode with the RPM slider at the given position.
    static uint32_t TimePass(uint32_t slider)
    {
        // The slider sets the period input; the cases fit 20 counts per slider step, so 2250 gives
        // 45000.
        Settings.RpmMeasureMode = RpmMeasureTime;
        Panel.rpmSlider = slider;
        UpdateRpm();
        return Readings.Rpm;
    }

    // With 120.0 pulses per revolution one latched pulse is one RPM, so the
    // averaging can be fed readings directly.
    static void FeedReadings(const std::vector<uint32_t> &readings)
    {
        // The raw readings fit latched × 1200 ÷ PulsesPerRev, so at 1200 each value passes through
        // unchanged.
        Settings.PulsesPerRev = 1200;
        for (uint32_t rpm : readings) {
            PulsePass(rpm);
        }
    }
};

TEST_F(RpmTest, PeriodConstantTruncatesEachDivision)
{
    const struct {
        uint32_t pulsesPerRev, constant;
    } cases[] = {{60, 312500}, {10, 1875000}, {7, 2678125}, {1, 18750000}, {5000, 3125}};
    for (const auto &c : cases) {
        Settings.PulsesPerRev = c.pulsesPerRev;
        ComputeRpmPeriodConstant();
        EXPECT_EQ(Readings.RpmPeriodConstant, c.constant) << "pulses per rev " << c.pulsesPerRev;
    }
}

TEST_F(RpmTest, RawReadingInBothModesIsClampedTo19999)
{
    // The default SPAN band lies above every reading, so Rpm is the raw reading.
    const struct {
        uint8_t mode;
        uint32_t pulsesPerRev, input, rpm;  // input: latched pulses, or the slider in TIME mode
    } cases[] = {
        {RpmMeasurePulse, 60, 300, 6000},  {RpmMeasurePulse, 60, 4096, 19999}, {RpmMeasurePulse, 10, 300, 19999},
        {RpmMeasurePulse, 60, 999, 19980}, {RpmMeasurePulse, 60, 1000, 19999}, {RpmMeasurePulse, 60, 0, 0},
        {RpmMeasurePulse, 7, 1, 171},      {RpmMeasurePulse, 5000, 300, 72},
        {RpmMeasureTime, 60, 5, 3125},     {RpmMeasureTime, 60, 1, 15625},     {RpmMeasureTime, 60, 0, 0},
        {RpmMeasureTime, 60, 100, 156},    {RpmMeasureTime, 10, 1, 19999},     {RpmMeasureTime, 10, 100, 937},
    };
    // In pulse mode, 300 pulses at 6.0 give 6000, but at 1.0 they would give 36000, clamped to
    // 19999. Time mode divides the constant by the period: slider 5 is 100 counts, so 312500 ÷ 100
    // = 3125.
    for (const auto &c : cases) {
        // Clearing Readings empties the averaging ring, so each case yields only its own raw
        // reading.
        Readings = ReadingsRecord{};
        Settings.PulsesPerRev = c.pulsesPerRev;
        ComputeRpmPeriodConstant();
        Settings.RpmMeasureMode = c.mode;
        const uint32_t rpm = c.mode == RpmMeasureTime ? TimePass(c.input) : PulsePass(c.input);
        EXPECT_EQ(rpm, c.rpm) << "mode " << int{c.mode} << " pulses per rev " << c.pulsesPerRev << " input "
                              << c.input;
    }
}

TEST_F(RpmTest, PulseModeReadsTheWindowLatchedByTheTimer)
{
    // In pulse mode the slider feeds a window that only Timer2Timer latches, so before the first
    // tick the reading is 0.
    Panel.rpmSlider = 300;
    UpdateRpm();
    EXPECT_EQ(Readings.Rpm, 0u) << "no window has been latched yet";
    Timer2Timer();
    UpdateRpm();
    EXPECT_EQ(Readings.Rpm, 6000u);
}

TEST_F(RpmTest, PeriodAbove45000CountsIsAStoppedEngine)
{
    // 312500 ÷ 45000 truncates to 6; one slider step more exceeds 45000, and that pass clears the
    // period input and reads 0.
    EXPECT_EQ(TimePass(2250), 6u) << "45000 counts, 1.44 s between pulses";
    EXPECT_EQ(SimulatedInputs.RpmPeriodInput, 45000u);
    EXPECT_EQ(TimePass(2251), 0u) << "45020 counts";
    EXPECT_EQ(SimulatedInputs.RpmPeriodInput, 0u) << "cleared for this pass";
    EXPECT_EQ(TimePass(4096), 0u);
    EXPECT_EQ(TimePass(5), 3125u) << "the next pass samples the slider again";
}

TEST_F(RpmTest, PulsesPerRevReachesPulseModeAtOnceAndTimeModeWhenRecomputed)
{
    EXPECT_EQ(PulsePass(300), 6000u);
    // Pulse mode divides by PulsesPerRev on every pass, so doubling it halves the reading at once.
    // Time mode keeps the old constant until it is recomputed, and 156250 ÷ 100 then gives 1562.
    Settings.PulsesPerRev = 120;
    EXPECT_EQ(PulsePass(300), 3000u);

    Settings.PulsesPerRev = 60;
    ComputeRpmPeriodConstant();
    EXPECT_EQ(TimePass(5), 3125u);
    Settings.PulsesPerRev = 120;
    EXPECT_EQ(TimePass(5), 3125u);
    ComputeRpmPeriodConstant();
    EXPECT_EQ(TimePass(5), 1562u);
}

TEST_F(RpmTest, BandAveragesJitterAndFollowsARealChangeAtOnce)
{
    Settings.RpmFilter = 5;  // 50 RPM
    const struct {
        uint32_t reading, rpm;
        uint8_t count;
    } steps[] = {{2400, 2400, 1}, {2420, 2410, 2}, {2380, 2400, 3}, {2500, 2500, 1}};
    for (const auto &s : steps) {
        FeedReadings({s.reading});
        EXPECT_EQ(Readings.Rpm, s.rpm) << "reading " << s.reading;
        EXPECT_EQ(Readings.RpmHistoryCount, s.count) << "reading " << s.reading;
    }
}

TEST_F(RpmTest, EachBandConditionEmptiesTheRingAndItsEdgeDoesNot)
{
    const struct {
        const char *what;
        uint8_t filter;
        uint32_t span;
        std::vector<uint32_t> readings;
        uint32_t rpm;
        uint8_t count;
    } cases[] = {
        {"above the band", 5, 6000, {2400, 2451}, 2451, 1},
        {"at the top of the band", 5, 6000, {2400, 2450}, 2425, 2},
        {"below the band", 5, 6000, {2400, 2349}, 2349, 1},
        {"at the bottom of the band", 5, 6000, {2400, 2350}, 2375, 2},
        {"reading at the threshold", 5, 6000, {60, 50}, 50, 1},
        {"reading just above the threshold", 5, 6000, {60, 51}, 55, 2},
        {"previous average below the threshold", 5, 6000, {40, 60}, 60, 1},
        {"previous average at the threshold", 5, 6000, {50, 60}, 55, 2},
        {"band of 100", 10, 6000, {2400, 2500}, 2450, 2},
        {"beyond a band of 100", 10, 6000, {2400, 2501}, 2501, 1},
        {"SPAN with the default span", 0, 6000, {2400, 2420}, 2420, 1},
        {"SPAN of five times 500", 0, 500, {3000, 3010, 5500}, 3836, 3},
        {"beyond a SPAN of five times 500", 0, 500, {3000, 5501}, 5501, 1},
    };
    // A reading at the band's edge counts as inside, so 2450 against 2400 is kept. A reading of
    // 50, at the threshold, restarts the ring while 51 is kept, and a previous average of 40
    // restarts it while 50 is kept. SPAN (filter 0) uses five times RpmSpan: with 500, 5500 is
    // within 2500 of 3005, giving 11510 ÷ 3 = 3836.
    for (const auto &c : cases) {
        Readings = ReadingsRecord{};
        Settings.RpmFilter = c.filter;
        Settings.RpmSpan = c.span;
        FeedReadings(c.readings);
        EXPECT_EQ(Readings.Rpm, c.rpm) << c.what;
        EXPECT_EQ(Readings.RpmHistoryCount, c.count) << c.what;
        // A restart puts the reading that starts the ring in slot 0, so slot 0 holds the oldest
        // reading still in the ring.
        EXPECT_EQ(Readings.RpmHistory[0], c.readings[c.readings.size() - c.count]) << c.what;
    }
}

TEST_F(RpmTest, FullRingReplacesItsOldestReading)
{
    Settings.RpmFilter = 10;
    FeedReadings({1100});
    // 32 readings fill the ring and wrap its write index back to 0. The next 1000 overwrites the
    // 1100 in slot 0, and 1064 in slot 1 then gives 32064 ÷ 32 = 1002.
    FeedReadings(std::vector<uint32_t>(31, 1000));
    EXPECT_EQ(Readings.RpmHistoryCount, 32);
    EXPECT_EQ(Readings.RpmHistoryIndex, 0);
    EXPECT_EQ(Readings.Rpm, 1003u) << "(1100 + 31 x 1000) / 32";

    FeedReadings({1000});
    EXPECT_EQ(Readings.RpmHistoryCount, 32);
    EXPECT_EQ(Readings.RpmHistoryIndex, 1);
    EXPECT_EQ(Readings.RpmHistory[0], 1000u);
    EXPECT_EQ(Readings.Rpm, 1000u) << "the 1100 has left the ring";

    FeedReadings({1064});
    EXPECT_EQ(Readings.RpmHistory[1], 1064u);
    EXPECT_EQ(Readings.Rpm, 1002u);
}

TEST_F(RpmTest, FilterOffLeavesTheRingForTheBandToTakeUpAgain)
{
    Settings.RpmFilter = 5;
    FeedReadings({2400, 2420});
    // RpmFilterOff and out-of-range values such as 12 and 255 bypass the band: Rpm is the raw
    // reading and the ring, count and index stay as they were.
    for (uint8_t off : {RpmFilterOff, uint8_t{12}, uint8_t{255}}) {
        Settings.RpmFilter = off;
        FeedReadings({3000u + off});
        EXPECT_EQ(Readings.Rpm, 3000u + off) << "filter " << int{off};
        EXPECT_EQ(Readings.RpmHistoryCount, 2);
        EXPECT_EQ(Readings.RpmHistoryIndex, 2);
        EXPECT_EQ(Readings.RpmHistory[0], 2400u);
        EXPECT_EQ(Readings.RpmHistory[1], 2420u);
    }
    // Back on the band, the new average still takes in the two readings kept in the ring: 8120 ÷ 3
    // = 2706.
    Settings.RpmFilter = 5;
    FeedReadings({3300});  // within 50 of the last average, 3255
    EXPECT_EQ(Readings.RpmHistoryCount, 3);
    EXPECT_EQ(Readings.Rpm, (2400u + 2420 + 3300) / 3);
}

TEST_F(RpmTest, MaximumRisesWithRpmAndHolds)
{
    // RpmMax keeps the highest Rpm seen: 6000 outlasts the drop to 2000 and then rises to the
    // clamped 19999.
    EXPECT_EQ(PulsePass(300), 6000u);
    EXPECT_EQ(PulsePass(100), 2000u);
    EXPECT_EQ(Readings.RpmMax, 6000u);
    PulsePass(4096);
    EXPECT_EQ(Readings.RpmMax, 19999u);
}

TEST_F(RpmTest, AlarmComparesRpmWithTheSwitchedOnLimits)
{
    // Defaults: low alarm off at 600, high alarm on at 5000.
    const struct {
        uint8_t lowOn;
        uint8_t highOn;
        uint32_t rpm;
        bool alarm;
    } cases[] = {
        {0, 1, 0, false}, {1, 1, 0, true},    {1, 1, 599, true},    {1, 1, 600, false}, {1, 1, 5000, false},
        {1, 1, 5001, true}, {1, 0, 5001, false}, {0, 0, 19999, false}, {0, 1, 19999, true},
    };
    // The low limit fires below 600 (599 does, 600 does not) and the high limit above 5000, each
    // only while its switch is on. At 0 RPM only the low alarm can fire.
    for (const auto &c : cases) {
        Settings.RpmLowAlarmOn = c.lowOn;
        Settings.RpmHighAlarmOn = c.highOn;
        FeedReadings({c.rpm});
        EXPECT_EQ((AlarmFlags & AlarmRpm) != 0, c.alarm)
            << "rpm " << c.rpm << " low " << int{c.lowOn} << " high " << int{c.highOn};
    }
}

}  // namespace
