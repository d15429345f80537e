#include <cstdio>

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/list_screen.h"
#include "firmware/menus/main_menu.h"
#include "firmware/state/hooks.h"
#include "firmware/state/screens.h"

// The two service screens of calibration mode: the converters' raw values,
// and the calibration offsets beside the values they produce. Both show the
// channels' results of the same pass, so an offset change shows on the next.

namespace {

// ADC VALUES has nothing to select but DONE.
constexpr ListRow AdcRows[] = {
    Readout("PRESSURE: ", &Readings.PressureAdc, ShowUnsigned),
    Readout("TEMP: ", &Readings.TemperatureAdc, ShowUnsigned),
};

constexpr ListScreen AdcValues{" ADC VALUES ", MenuItemAdcValues, AdcRows};

// Each offset beside the measured value it acts on, e.g. "+10 1019mb".
void ShowPressureCalibration(TextBuffer &text, int64_t offset)
{
    std::snprintf(text, sizeof text, "%+d %dmb", static_cast<int>(offset), static_cast<int>(Readings.PressureMbar));
}

void ShowTemperatureCalibration(TextBuffer &text, int64_t offset)
{
    std::snprintf(text, sizeof text, "%+d %d|C", static_cast<int>(offset),
                  static_cast<int>(Readings.TemperatureCelsius));
}

// The offsets are fine adjustments: one step at a time even with KeyFast,
// and they stop at their ends rather than jumping across.
constexpr ListRow CalibrateRows[] = {
    Number("CAL: ", &Settings.PressureCalOffset, ShowPressureCalibration, FixedStep(1), {-50, 50})
        .StopsAtLimits(),
    Number("TEMP: ", &Settings.TemperatureCalOffset, ShowTemperatureCalibration, FixedStep(1), {-20, 20})
        .StopsAtLimits(),
};

// Leaving is when the offsets are kept.
constexpr ListScreen Calibrate{" CALIBRATE ", MenuItemCalibrate, CalibrateRows, nullptr, SettingsHook};

}  // namespace

void AdcValuesScreen()
{
    RunListScreen(AdcValues);
}

void CalibrateScreen()
{
    RunListScreen(Calibrate);
}
