#include "firmware/menus/pressure_setup.h"

#include <algorithm>

#include "firmware/measure/pressure.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/list_screen.h"
#include "firmware/menus/main_menu.h"
#include "firmware/state/screens.h"

// PRESSURE SETUP: span, top scale, the two alarms, filter and unit. The span
// and the alarm values are pressures in the current unit and step by
// AdjustStep within its limits, wrapping to the other limit.

ListLimits PressureLimitsNow()
{
    const uint8_t unit = Settings.PressureUnit < PressureUnitCount ? Settings.PressureUnit : 0;
    return PressureSettingLimits[unit];
}

void ClampPressureSettings()
{
    const ListLimits limits = PressureLimitsNow();
    int32_t *const values[] = {&Settings.PressureSpan, &Settings.PressureLowAlarm, &Settings.PressureHighAlarm};
    for (int32_t *value : values) {
        *value = std::min(*value, limits.Max);
    }
    for (int32_t *value : values) {
        *value = std::max(*value, limits.Min);
    }
}

namespace {

constexpr const char *FilterNames[] = {"NONE", "FAST", "SLOW"};
constexpr uint8_t FilterCount = sizeof FilterNames / sizeof FilterNames[0];
static_assert(FilterCount == PressureFilterSlow + 1);

const char *FilterName(uint8_t filter)
{
    return FilterNames[filter];
}

// The reading follows the new unit at once and the maxima start afresh; the
// settings keep their numbers until the next pass clamps them.
void UnitChanged()
{
    UpdatePressure();
    ResetExtremes();
}

constexpr ListRow Rows[] = {
    Number("SPAN: ", &Settings.PressureSpan, ShowPressure, StepByAdjust, PressureLimitsNow),
    Toggle("TOPSCALE: ", &Settings.PressureTopScale),
    Toggle("LOW ALARM: ", &Settings.PressureLowAlarmOn),
    Number("LOW ALARM: ", &Settings.PressureLowAlarm, ShowPressure, StepByAdjust, PressureLimitsNow),
    Toggle("HIGH ALARM: ", &Settings.PressureHighAlarmOn),
    Number("HIGH ALARM: ", &Settings.PressureHighAlarm, ShowPressure, StepByAdjust, PressureLimitsNow),
    Choice("FILTER: ", &Settings.PressureFilter, FilterCount, FilterName),
    Choice("UNIT: ", &Settings.PressureUnit, PressureUnitCount, PressureUnitName).Then(UnitChanged),
};

constexpr ListScreen PressureSetup{" PRESSURE SETUP ", MenuItemPressureSetup, Rows, ClampPressureSettings};

}  // namespace

void PressureSetupScreen()
{
    RunListScreen(PressureSetup);
}
