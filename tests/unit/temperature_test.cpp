/*
 * Checks UpdateTemperature, which reads SimulatedInputs.TemperatureAdcInput and stores three
 * values: the raw converter value, degrees Celsius with the calibration offset added, and the
 * shown value in the chosen unit. It then sets or clears AlarmTemperature in AlarmFlags. The
 * fixture loads the default settings, so the alarm limits are 0 and 100 and both are switched on
 * unless a case says otherwise.
 */
#include "firmware/measure/temperature.h"

#include <gtest/gtest.h>

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/simulated_inputs.h"
#include "tests/support/recording_panel.h"

namespace {

class TemperatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        LoadDefaultSettings();
    }

    // The helper sets the input, offset and unit, then takes a single measurement.
    static void Measure(uint32_t slider, int8_t offset, uint8_t unit)
    {
        SimulatedInputs.TemperatureAdcInput = slider;
        Settings.TemperatureCalOffset = offset;
        Settings.TemperatureUnit = unit;
        UpdateTemperature();
    }
};

TEST_F(TemperatureTest, ConverterValueBecomesDegreesInTheChosenUnit)
{
    const struct {
        uint32_t slider;
        int8_t offset;
        uint8_t unit;
        int32_t celsius, shown;
    } cases[] = {
        {0, 0, 0, -273, -273},  {0, 0, 1, -273, -459},   {2236, 0, 0, 0, 0},     {2236, 0, 1, 0, 32},
        {3055, 0, 0, 100, 100}, {3055, 0, 1, 100, 212},  {4096, 0, 0, 227, 227}, {4096, 0, 1, 227, 440},
        {2236, 20, 0, 20, 20},  {2236, -20, 1, -20, -4}, {2236, -1, 1, -1, 31},  {2235, 0, 0, -1, -1},
    };
    for (const auto &c : cases) {
        Measure(c.slider, c.offset, c.unit);
        EXPECT_EQ(Readings.TemperatureAdc, c.slider);
        EXPECT_EQ(Readings.TemperatureCelsius, c.celsius)
            << "slider " << c.slider << " offset " << int{c.offset} << " unit " << int{c.unit};
        EXPECT_EQ(Readings.Temperature, c.shown)
            << "slider " << c.slider << " offset " << int{c.offset} << " unit " << int{c.unit};
    }
}

TEST_F(TemperatureTest, FahrenheitTruncatesTowardZero)
{
    const struct {
        int32_t celsius, fahrenheit;
    } cases[] = {{-273, -459}, {-17, 2}, {-1, 31}, {0, 32}, {37, 98}, {100, 212}, {227, 440}};
    for (const auto &c : cases) {
        EXPECT_EQ(CelsiusToFahrenheit(c.celsius), c.fahrenheit) << c.celsius << " C";
    }
}

TEST_F(TemperatureTest, AlarmComparesTheShownValueWithTheSwitchedOnLimits)
{
    // Limits are those of the defaults unless a case says otherwise: 0 and 100.
    const struct {
        uint32_t slider;
        int8_t offset;
        uint8_t unit;
        int32_t low;
        uint8_t lowOn;
        int32_t high;
        uint8_t highOn;
        bool alarm;
    } cases[] = {
        {2236, 0, 0, 0, 1, 100, 1, false},    // 0 C: exactly the low limit
        {2236, -1, 0, 0, 1, 100, 1, true},    // -1 C
        {0, 0, 0, 0, 1, 100, 1, true},        // -273 C, compared as a signed number
        {0, 0, 0, 0, 0, 100, 1, false},
        {3055, 0, 0, 0, 1, 100, 1, false},   // 100 C: exactly the high limit
        {3055, 1, 0, 0, 1, 100, 1, true},    // 101 C
        {3055, 1, 0, 0, 1, 100, 0, false},
        {3055, 0, 1, 0, 1, 100, 1, true},    // 212 F against a limit of 100
        {3055, 0, 1, 32, 1, 212, 1, false},  // exactly the high limit in Fahrenheit
        {2236, -1, 1, 32, 1, 212, 1, true},  // 31 F
        {0, 0, 0, -300, 1, -280, 1, true},   // above a negative high limit
    };
    for (const auto &c : cases) {
        Settings.TemperatureLowAlarm = c.low;
        Settings.TemperatureLowAlarmOn = c.lowOn;
        Settings.TemperatureHighAlarm = c.high;
        Settings.TemperatureHighAlarmOn = c.highOn;
        Measure(c.slider, c.offset, c.unit);
        EXPECT_EQ((AlarmFlags & AlarmTemperature) != 0, c.alarm)
            << "shown " << Readings.Temperature << " unit " << int{c.unit} << " low " << c.low << "/" << int{c.lowOn}
            << " high " << c.high << "/" << int{c.highOn};
    }
}

}  // namespace
