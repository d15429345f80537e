/*
 * Turns the temperature converter value into whole Celsius with the offset, then into the shown
 * unit, and sets the temperature alarm bit.
 */
#include "firmware/measure/temperature.h"

#include "firmware/measure/adc.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"

int32_t CelsiusToFahrenheit(int32_t c)
{
    // 37 °C gives 666 / 10 = 66, plus 32 is 98.
    return c * 18 / 10 + 32;
}

void UpdateTemperature()
{
    ReadingsRecord &r = Readings;
    const SettingsRecord &s = Settings;

    r.TemperatureAdc = ReadAdcChannel(AdcTemperatureChannel);
    // One converter step is 0.1221 kelvin.
    const int32_t kelvin = static_cast<int32_t>(r.TemperatureAdc) * 1221 / 10000;
    r.TemperatureCelsius = kelvin - 273 + s.TemperatureCalOffset;
    // Only a unit of 1 converts; any other value shows Celsius.
    r.Temperature = s.TemperatureUnit == 1 ? CelsiusToFahrenheit(r.TemperatureCelsius) : r.TemperatureCelsius;

    // The alarm values are in the unit shown.
    UpdateAlarmBit(AlarmTemperature, (r.Temperature < s.TemperatureLowAlarm && s.TemperatureLowAlarmOn == 1) ||
                                         (r.Temperature > s.TemperatureHighAlarm && s.TemperatureHighAlarmOn == 1));
}
