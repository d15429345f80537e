#include "firmware/measure/settings.h"
#include "firmware/measure/temperature.h"
#include "firmware/menus/list_screen.h"
#include "firmware/menus/main_menu.h"
#include "firmware/state/screens.h"

// TEMP SETUP: the temperature unit and the two alarms. The alarm values keep
// their numbers when the unit changes; one left above the new unit's maximum
// is shown as it is and wraps to the minimum on its next step up.

namespace {

ListLimits AlarmLimits()
{
    return {-99, Settings.TemperatureUnit == 1 ? 302 : 150};
}

// The reading follows the new unit at once; the maxima start afresh.
void UnitChanged()
{
    UpdateTemperature();
    ResetExtremes();
}

constexpr ListRow Rows[] = {
    Toggle("TEMP UNIT: ", &Settings.TemperatureUnit, "|C", "|F").Then(UnitChanged),
    Toggle("LOW ALARM: ", &Settings.TemperatureLowAlarmOn),
    Number("LOW ALARM: ", &Settings.TemperatureLowAlarm, ShowDecimal, StepByAdjust, AlarmLimits),
    Toggle("HIGH ALARM: ", &Settings.TemperatureHighAlarmOn),
    Number("HIGH ALARM: ", &Settings.TemperatureHighAlarm, ShowDecimal, StepByAdjust, AlarmLimits),
};

constexpr ListScreen TemperatureSetup{" TEMP SETUP ", MenuItemTemperatureSetup, Rows};

}  // namespace

void TemperatureSetupScreen()
{
    RunListScreen(TemperatureSetup);
}
