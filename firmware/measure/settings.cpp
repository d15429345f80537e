#include "firmware/measure/settings.h"

#include "firmware/measure/readings.h"
#include "firmware/state/hooks.h"

SettingsRecord Settings{};
ServiceOverrideRecord ServiceOverrideCode{};

void LoadDefaultSettings()
{
    // Contrast and backlight go out to the display as soon as they are set.
    Settings.Contrast = 32;
    ContrastHook();
    Settings.Backlight = 1;
    BacklightOnHook();

    Settings.PressureSpan = 2500;
    Settings.PressureTopScale = 0;
    Settings.PressureLowAlarm = 500;
    Settings.PressureLowAlarmOn = 1;
    Settings.PressureHighAlarm = 2000;
    Settings.PressureHighAlarmOn = 1;
    Settings.PressureFilter = 1;
    Settings.PressureUnit = 0;
    Settings.BarOrientation = 0;
    Settings.HobbsFraction = 0;
    Settings.HobbsRpm = 1000;
    Settings.FlightDetect = 1;
    Settings.TakeoffRpm = 1000;
    Settings.RpmDisplay = 1;
    Settings.RpmSpan = 6000;
    Settings.RpmLowAlarm = 600;
    Settings.RpmLowAlarmOn = 0;
    Settings.RpmHighAlarm = 5000;
    Settings.RpmHighAlarmOn = 1;
    Settings.PulsesPerRev = 60;
    Settings.RpmMeasureMode = 0;
    Settings.RpmFilter = 0;
    Settings.RpmPercent = 0;
    Settings.TemperatureUnit = 0;
    Settings.TemperatureLowAlarm = 0;
    Settings.TemperatureLowAlarmOn = 1;
    Settings.TemperatureHighAlarm = 100;
    Settings.TemperatureHighAlarmOn = 1;

    ShortDelay();
    ResetExtremes();
}

void ResetCalibration()
{
    Settings.PressureCalOffset = 0;
    Settings.TemperatureCalOffset = 0;
    SettingsHook();
}

void ResetExtremes()
{
    // The last values the channels computed; nothing is measured anew.
    Readings.PressureMax = Readings.Pressure;
    Readings.RpmMax = Readings.Rpm;
    ExtremesResetHook();
}

void ShortDelay()
{
    // The real board waits here for its display controller to settle.
    volatile uint8_t count = 0;
    while (count < 31) {
        count = static_cast<uint8_t>(count + 1);
    }
}
