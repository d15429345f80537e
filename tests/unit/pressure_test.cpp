/*
 * Drives the pressure measurement through its simulated ADC input and checks what it leaves in the
 * global Readings and AlarmFlags: the millibar value, its conversion to the selected unit, the
 * unit names, the two filters that share one state, the held maximum and the pressure alarm. Each
 * test sets the global Settings it relies on and then calls UpdatePressure through Measure. In the
 * expected values, the offset is added to the raw count, a sum under 168 reads zero, and the scale
 * then maps the count to millibars.
 */
#include "firmware/measure/pressure.h"

#include <gtest/gtest.h>

#include <string>

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/simulated_inputs.h"
#include "tests/support/recording_panel.h"

namespace {

class PressureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals persist between tests, so the instrument and its settings are reset first. The
        // filter is then switched off so that one pass gives the unfiltered value.
        ResetInstrument();
        LoadDefaultSettings();
        Settings.PressureFilter = PressureFilterNone;
    }

    // Sets the raw count that UpdatePressure reads and runs it passes times; with a filter,
    // several passes are needed to reach a steady value.
    static void Measure(uint32_t slider, int passes = 1)
    {
        SimulatedInputs.PressureAdcInput = slider;
        for (int i = 0; i < passes; ++i) {
            UpdatePressure();
        }
    }
};

TEST_F(PressureTest, EachUnitConvertsTheMillibarsTruncating)
{
    // Slider 1472 gives 1013 mbar, the top of the slider 2623 mbar.
    const struct {
        uint8_t unit;
        int32_t at1013, at2623;
    } cases[] = {
        {0, 1013, 2623}, {1, 101, 262}, {2, 146, 380},   {3, 103, 267},   {4, 299, 774},
        {5, 759, 1967},  {6, 101, 262}, {7, 99, 258},    {8, 1013, 2623}, {255, 1013, 2623},
    };
    // Unit 1 keeps hundredths of a bar, so 1013 mbar becomes 101 and the rest is dropped. Units 8
    // and 255 lie past the table and pass the millibars through unchanged, as unit 0 does.
    for (const auto &c : cases) {
        Settings.PressureUnit = c.unit;
        Measure(1472);
        EXPECT_EQ(Readings.PressureMbar, 1013u);
        EXPECT_EQ(Readings.Pressure, c.at1013) << "unit " << int{c.unit};
        Measure(4096);
        EXPECT_EQ(Readings.PressureMbar, 2623u);
        EXPECT_EQ(Readings.Pressure, c.at2623) << "unit " << int{c.unit};
    }
}

TEST_F(PressureTest, UnitNamesStayWithinTheTable)
{
    const char *names[] = {"mB", "bar", "PSI", "kg/cm2", "\"Hg", "mmHg", "KPA", "atm"};
    for (uint8_t unit = 0; unit < PressureUnitCount; ++unit) {
        EXPECT_EQ(std::string(PressureUnitName(unit)), names[unit]);
    }
    // 8 is the first unit past the table and 255 the largest; every one of them yields an empty
    // name.
    for (uint8_t unit : {8, 9, 255}) {
        EXPECT_EQ(std::string(PressureUnitName(unit)), "") << "unit " << int{unit};
    }
}

TEST_F(PressureTest, OffsetAndThresholdComeBeforeTheScale)
{
    const struct {
        uint32_t slider;
        int8_t offset;
        uint32_t mbar;
    } cases[] = {
        {167, 0, 0},     {168, 0, 213},    {0, 0, 0},       {0, -50, 0},      {217, -50, 0},
        {218, -50, 213}, {130, 40, 214},   {1000, 50, 754}, {1000, -50, 693}, {4096, 50, 2653},
    };
    // The threshold applies to slider plus offset. 218 with offset -50 is 168 and reads 213 mbar,
    // 217 is 167 and reads zero, and 130 with offset 40 is 170 and reads 214.
    for (const auto &c : cases) {
        Settings.PressureCalOffset = c.offset;
        Measure(c.slider);
        EXPECT_EQ(Readings.PressureMbar, c.mbar) << "slider " << c.slider << " offset " << int{c.offset};
        EXPECT_EQ(Readings.PressureAdc, c.slider) << "the raw value is kept without the offset";
    }
}

TEST_F(PressureTest, BelowTheThresholdEveryUnitShowsZeroAndTheFilterWaits)
{
    const struct {
        uint32_t slider;
        int8_t offset;
    } cases[] = {{167, 0}, {0, -50}, {200, -33}};
    for (uint8_t filter : {PressureFilterFast, PressureFilterSlow}) {
        for (const auto &c : cases) {
            for (uint8_t unit = 0; unit < PressureUnitCount; ++unit) {
                Settings.PressureFilter = filter;
                Settings.PressureUnit = unit;
                Settings.PressureCalOffset = c.offset;
                // A marker value in the shared filter state. Finding it unchanged shows that a
                // pressure under the threshold feeds neither filter.
                Readings.PressureFilterState = 1234;
                Measure(c.slider);
                EXPECT_EQ(Readings.Pressure, 0) << "slider " << c.slider << " offset " << int{c.offset};
                EXPECT_EQ(Readings.PressureFilterState, 1234u) << "filter " << int{filter};
            }
        }
    }
}

// The numbers fit a state that gains v less its own half on FAST, or its own quarter on SLOW, with
// the value read as state/2 or state/4. On SLOW, 0 becomes 2000, then 2000 + 2000 - 500 = 3500,
// read as 875.
TEST_F(PressureTest, FiltersRiseTowardASteadyInputFromZero)
{
    // Slider 1820 is v = 2000 (1226 mbar unfiltered).
    const struct {
        uint8_t filter;
        uint32_t states[3];
        uint32_t mbar[3];
    } cases[] = {
        {PressureFilterFast, {2000, 3000, 3500}, {613, 920, 1073}},  // v 1000, 1500, 1750
        {PressureFilterSlow, {2000, 3500, 4625}, {306, 536, 709}},   // v 500, 875, 1156
    };
    for (const auto &c : cases) {
        Settings.PressureFilter = c.filter;
        Readings.PressureFilterState = 0;
        for (int pass = 0; pass < 3; ++pass) {
            Measure(1820);
            EXPECT_EQ(Readings.PressureFilterState, c.states[pass]) << "filter " << int{c.filter} << " pass " << pass;
            EXPECT_EQ(Readings.PressureMbar, c.mbar[pass]) << "filter " << int{c.filter} << " pass " << pass;
        }
    }
}

// Both filters update the same PressureFilterState, so switching keeps it. From a steady FAST
// 4000, SLOW computes 4000 + 2000 - 1000 = 5000 and reads 5000/4 = 1250, which scales to 766 mbar.
TEST_F(PressureTest, ChangingFilterContinuesFromTheSharedState)
{
    // At v = 2000 a steady FAST state is 4000 and a steady SLOW state 8000.
    const struct {
        uint8_t filter;
        uint32_t stateBefore, stateAfter, mbar;
    } cases[] = {
        {PressureFilterFast, 4000, 4000, 1226},  // steady: as unfiltered
        {PressureFilterSlow, 8000, 8000, 1226},
        {PressureFilterSlow, 4000, 5000, 766},   // FAST to SLOW: 0.625 of the value
        {PressureFilterFast, 8000, 6000, 1840},  // SLOW to FAST: 1.5 times it
        {PressureFilterNone, 8000, 8000, 1226},  // NONE leaves the state alone
    };
    for (const auto &c : cases) {
        Settings.PressureFilter = c.filter;
        Readings.PressureFilterState = c.stateBefore;
        Measure(1820);
        EXPECT_EQ(Readings.PressureFilterState, c.stateAfter) << "filter " << int{c.filter} << " from " << c.stateBefore;
        EXPECT_EQ(Readings.PressureMbar, c.mbar) << "filter " << int{c.filter} << " from " << c.stateBefore;
        // Forty more passes at the same input bring every filter back to the unfiltered 1226 mbar.
        Measure(1820, 40);
        EXPECT_EQ(Readings.PressureMbar, 1226u) << "converged, filter " << int{c.filter} << " from " << c.stateBefore;
    }
}

TEST_F(PressureTest, MaximumRisesWithThePressureAndHolds)
{
    // PressureMax only rises: a lower 213 leaves 1013 in place, and a higher 2623 replaces it.
    Readings.PressureMax = 0;
    Measure(1472);
    EXPECT_EQ(Readings.PressureMax, 1013);
    Measure(168);
    EXPECT_EQ(Readings.Pressure, 213);
    EXPECT_EQ(Readings.PressureMax, 1013);
    Measure(4096);
    EXPECT_EQ(Readings.PressureMax, 2623);
}

TEST_F(PressureTest, AlarmComparesThePressureInItsUnitWithTheSwitchedOnLimits)
{
    // Slider 1472: 1013 mbar, 99 hundredths of an atmosphere.
    const struct {
        uint8_t unit;
        int32_t low;
        uint8_t lowOn;
        int32_t high;
        uint8_t highOn;
        bool alarm;
    } cases[] = {
        {0, 500, 1, 2000, 1, false}, {0, 1013, 1, 2000, 1, false}, {0, 1014, 1, 2000, 1, true},
        {0, 1014, 0, 2000, 1, false}, {0, 500, 1, 1013, 1, false}, {0, 500, 1, 1012, 1, true},
        {0, 500, 1, 1012, 0, false}, {0, 1014, 0, 1012, 0, false}, {7, 100, 1, 2000, 1, true},
        {0, 100, 1, 2000, 1, false}, {7, 99, 1, 2000, 1, false},   {7, 50, 1, 98, 1, true},
    };
    // A limit counts only while its switch is 1, and a reading equal to a limit raises no alarm.
    // In unit 7 the same input reads 99, so a low limit of 100 alarms, where in millibars it would
    // not.
    for (const auto &c : cases) {
        Settings.PressureUnit = c.unit;
        Settings.PressureLowAlarm = c.low;
        Settings.PressureLowAlarmOn = c.lowOn;
        Settings.PressureHighAlarm = c.high;
        Settings.PressureHighAlarmOn = c.highOn;
        Measure(1472);
        EXPECT_EQ((AlarmFlags & AlarmPressure) != 0, c.alarm)
            << "unit " << int{c.unit} << " low " << c.low << "/" << int{c.lowOn} << " high " << c.high << "/"
            << int{c.highOn};
    }
}

TEST_F(PressureTest, BothSwitchesOffNeverRaiseTheAlarm)
{
    // With both switches off, no slider position from zero to the full-scale 4096 sets the flag.
    Settings.PressureLowAlarmOn = 0;
    Settings.PressureHighAlarmOn = 0;
    for (uint32_t slider : {0u, 168u, 1472u, 4096u}) {
        Measure(slider);
        EXPECT_EQ(AlarmFlags & AlarmPressure, 0) << "slider " << slider;
    }
}

}  // namespace
