#pragma once

#include <cstdint>

// Every configurable value of the instrument. Each power-on loads the defaults
// and zeroes the calibration offsets; only HobbsCode survives it. Pressure
// values are in the fixed point of the current PressureUnit, temperature
// alarms in degrees of the current TemperatureUnit; a change of unit converts
// none of them.
struct SettingsRecord {
    uint8_t Contrast;
    uint8_t Backlight;              // flag
    int32_t PressureSpan;
    uint8_t PressureTopScale;       // flag
    int32_t PressureLowAlarm;
    uint8_t PressureLowAlarmOn;     // flag
    int32_t PressureHighAlarm;
    uint8_t PressureHighAlarmOn;    // flag
    uint8_t PressureFilter;         // 0 NONE, 1 FAST, 2 SLOW
    uint8_t PressureUnit;           // row of PressureUnitTable, 0 millibar
    uint8_t BarOrientation;         // 0 VERTICAL, 1 HORIZONTAL
    int8_t PressureCalOffset;       // converter counts
    uint8_t HobbsFraction;          // 0 MIN, 1 DEC
    uint32_t HobbsRpm;
    uint8_t FlightDetect;           // 1 DETECT, 0 MANUAL
    uint32_t TakeoffRpm;
    uint8_t RpmDisplay;             // flag
    uint32_t RpmSpan;
    uint32_t RpmLowAlarm;
    uint8_t RpmLowAlarmOn;          // flag
    uint32_t RpmHighAlarm;
    uint8_t RpmHighAlarmOn;         // flag
    uint32_t PulsesPerRev;          // tenths of a pulse, never 0
    uint8_t RpmMeasureMode;         // 0 PULSE, 1 TIME
    uint8_t RpmFilter;              // 0 SPAN, 1..10 band of 10..100 RPM, 11 OFF
    uint32_t HobbsCode;             // four-digit access code of the Hobbs meter
    uint8_t RpmPercent;             // flag
    uint8_t TemperatureUnit;        // 0 Celsius, 1 Fahrenheit
    int8_t TemperatureCalOffset;    // degrees Celsius
    int32_t TemperatureLowAlarm;
    uint8_t TemperatureLowAlarmOn;  // flag
    int32_t TemperatureHighAlarm;
    uint8_t TemperatureHighAlarmOn; // flag
};

extern SettingsRecord Settings;

// A service code that ENTER CURRENT CODE accepts in place of HobbsCode. It is
// configured by whoever runs the instrument, never shown, and not a default:
// when nothing is configured there is no override at all.
struct ServiceOverrideRecord {
    uint8_t Configured;  // flag
    uint32_t Code;       // 0..9999
};

extern ServiceOverrideRecord ServiceOverrideCode;

void LoadDefaultSettings();
void ResetCalibration();
void ResetExtremes();
void ShortDelay();
