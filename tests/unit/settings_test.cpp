/*
 * Checks LoadDefaultSettings, ResetCalibration and ResetExtremes against the global Settings and
 * Readings records. Each routine's side effects on the panel are read from Panel.events, the list
 * of hook names the recording panel keeps.
 */
#include "firmware/measure/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/measure/readings.h"
#include "tests/support/recording_panel.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetInstrument(); }
};

TEST_F(SettingsTest, DefaultsFillEveryFieldButCalibrationAndCode)
{
    // Poison every byte first, so a field the defaults forget shows.
    std::memset(&Settings, 0x5A, sizeof Settings);
    // Every byte of Settings is 0x5A before this call, so any field the defaults skip keeps that
    // pattern.
    LoadDefaultSettings();

    // Fields that are not assigned below keep 0x5A, so the expectation says that
    // LoadDefaultSettings must not touch them. This includes the calibration offsets and
    // HobbsCode.
    SettingsRecord expected;
    std::memset(&expected, 0x5A, sizeof expected);
    expected.Contrast = 32;
    expected.Backlight = 1;
    expected.PressureSpan = 2500;
    expected.PressureTopScale = 0;
    expected.PressureLowAlarm = 500;
    expected.PressureLowAlarmOn = 1;
    expected.PressureHighAlarm = 2000;
    expected.PressureHighAlarmOn = 1;
    expected.PressureFilter = 1;
    expected.PressureUnit = 0;
    expected.BarOrientation = 0;
    expected.HobbsFraction = 0;
    expected.HobbsRpm = 1000;
    expected.FlightDetect = 1;
    expected.TakeoffRpm = 1000;
    expected.RpmDisplay = 1;
    expected.RpmSpan = 6000;
    expected.RpmLowAlarm = 600;
    expected.RpmLowAlarmOn = 0;
    expected.RpmHighAlarm = 5000;
    expected.RpmHighAlarmOn = 1;
    expected.PulsesPerRev = 60;
    expected.RpmMeasureMode = 0;
    expected.RpmFilter = 0;
    expected.RpmPercent = 0;
    expected.TemperatureUnit = 0;
    expected.TemperatureLowAlarm = 0;
    expected.TemperatureLowAlarmOn = 1;
    expected.TemperatureHighAlarm = 100;
    expected.TemperatureHighAlarmOn = 1;
    // memcmp covers the whole record, padding included, so padding must also keep its poison
    // bytes.
    EXPECT_EQ(std::memcmp(&Settings, &expected, sizeof Settings), 0)
        << "a default differs, or a field that must keep its value was written";
}

TEST_F(SettingsTest, DefaultsCallTheirHooksInOrder)
{
    LoadDefaultSettings();
    // The order of the hooks matters, and so does their count: each hook fires exactly once.
    EXPECT_EQ(Panel.events, (std::vector<std::string>{"ContrastHook", "BacklightOnHook", "ExtremesResetHook"}));
}

TEST_F(SettingsTest, ResetCalibrationZeroesBothOffsetsThenStores)
{
    Settings.PressureCalOffset = -50;
    Settings.TemperatureCalOffset = 20;
    // HobbsCode is set to show that a calibration reset leaves it alone.
    Settings.HobbsCode = 1234;
    ResetCalibration();
    EXPECT_EQ(Settings.PressureCalOffset, 0);
    EXPECT_EQ(Settings.TemperatureCalOffset, 0);
    EXPECT_EQ(Settings.HobbsCode, 1234u);
    // The settings are stored once, through a single SettingsHook, after both offsets are zeroed.
    EXPECT_EQ(Panel.events, (std::vector<std::string>{"SettingsHook"}));
}

TEST_F(SettingsTest, ResetExtremesCopiesTheLastReadings)
{
    Readings.Pressure = -7;
    Readings.PressureMax = 1500;
    Readings.Rpm = 2400;
    Readings.RpmMax = 6000;
    // The maxima restart from the current readings even when those are lower: 1500 becomes -7 and
    // 6000 becomes 2400. A stored peak is therefore not kept.
    ResetExtremes();
    EXPECT_EQ(Readings.PressureMax, -7);
    EXPECT_EQ(Readings.RpmMax, 2400u);
    EXPECT_EQ(Panel.events, (std::vector<std::string>{"ExtremesResetHook"}));
}

}  // namespace
