#include "firmware/measure/pressure.h"

#include "firmware/measure/adc.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"

const PressureUnitRow PressureUnitTable[PressureUnitCount] = {
    {"mB", 1, 1},                // whole millibar
    {"bar", 1, 10},              // hundredths of a bar
    {"PSI", 100000, 689474},     // tenths of a pound per square inch
    {"kg/cm2", 100000, 980661},  // hundredths of a kilogram per square centimetre
    {"\"Hg", 100000, 338638},    // tenths of an inch of mercury
    {"mmHg", 100000, 133322},    // whole millimetres of mercury
    {"KPA", 1, 10},              // whole kilopascal
    {"atm", 10000, 101325},      // hundredths of an atmosphere
};

namespace {

// Sums of offset and converter value up to here are below the sensor's range.
constexpr int32_t PressureThreshold = 167;

}  // namespace

const char *PressureUnitName(uint8_t unit)
{
    return unit < PressureUnitCount ? PressureUnitTable[unit].Name : "";
}

uint32_t ConvertPressureUnit(uint32_t m)
{
    if (Settings.PressureUnit >= PressureUnitCount) {
        return m;
    }
    const PressureUnitRow &unit = PressureUnitTable[Settings.PressureUnit];
    return m * unit.Multiplier / unit.Divisor;
}

bool PressureInAlarm()
{
    const SettingsRecord &s = Settings;
    const int32_t pressure = Readings.Pressure;
    return (pressure < s.PressureLowAlarm && s.PressureLowAlarmOn == 1) ||
           (pressure > s.PressureHighAlarm && s.PressureHighAlarmOn == 1);
}

void UpdatePressure()
{
    ReadingsRecord &r = Readings;
    const SettingsRecord &s = Settings;

    r.PressureAdc = ReadAdcChannel(AdcPressureChannel);
    // A negative offset may take the sum below zero, which is below the threshold too.
    const int32_t sum = static_cast<int32_t>(r.PressureAdc) + s.PressureCalOffset;

    uint32_t m = 0;
    // Below the threshold the filter keeps its state, so it resumes where it
    // was once the pressure comes back.
    if (sum > PressureThreshold) {
        // The sensor's zero lies 180 steps below a zero sum.
        uint32_t v = static_cast<uint32_t>(sum) + 180;
        // One accumulator for both filters: FAST holds twice the filtered
        // value, SLOW four times it.
        switch (s.PressureFilter) {
        case PressureFilterFast:
            r.PressureFilterState = (2 * v + r.PressureFilterState) / 2;
            v = r.PressureFilterState / 2;
            break;
        case PressureFilterSlow:
            r.PressureFilterState = (3 * r.PressureFilterState + 4 * v) / 4;
            v = r.PressureFilterState / 4;
            break;
        default:
            break;
        }
        // 1.63 converter steps per millibar.
        m = v * 100 / 163;
    }

    r.PressureMbar = m;
    r.Pressure = static_cast<int32_t>(ConvertPressureUnit(m));
    if (r.Pressure > r.PressureMax) {
        r.PressureMax = r.Pressure;
    }
    UpdateAlarmBit(AlarmPressure, PressureInAlarm());
}
