#include "firmware/measure/rpm.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/list_screen.h"
#include "firmware/menus/main_menu.h"
#include "firmware/state/screens.h"

// RPM SETUP: whether and how RPM is shown, its span, the two alarms, the
// pick-up and the filter. With the RPM display off the instrument is a
// pressure gauge, and the list keeps only the switch that brings RPM back.

namespace {

constexpr char MeasureModeNames[2][6] = {"PULSE", "TIME"};

constexpr char FilterNames[RpmFilterOff + 1][6] = {
    "SPAN", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "OFF",
};

const char *FilterName(uint8_t index)
{
    return FilterNames[index];
}

// The span is the 100 % reference as well, named so while RPM is shown as a
// percentage; it moves by 100 even while KeyFast is ticked.
constexpr ListLimits SpanLimits{500, 20000};
constexpr ListLimits AlarmLimits{100, 20000};
constexpr ListLimits PulsesLimits{1, 5000};  // 0.1 to 500.0 pulses a revolution

constexpr ListRow Rows[] = {
    Toggle("RPM DISPLAY: ", &Settings.RpmDisplay),
    // This row and all below it exist only while RPM is displayed.
    Toggle("DISPLAY: ", &Settings.RpmPercent, "RPM", "PERCENT").ShownWhile(&Settings.RpmDisplay),
    Number("RPM SPAN: ", &Settings.RpmSpan, ShowUnsigned, FixedStep(100), SpanLimits)
        .LabelWhile(&Settings.RpmPercent, "100% RPM: "),
    Toggle("LOW ALARM: ", &Settings.RpmLowAlarmOn),
    Number("LOW ALARM: ", &Settings.RpmLowAlarm, ShowDecimal, StepByTenAdjust, AlarmLimits),
    Toggle("HIGH ALARM: ", &Settings.RpmHighAlarmOn),
    // No blank after the colon, so that a five-digit alarm fills the line
    // exactly instead of losing its last digit.
    Number("HIGH ALARM:", &Settings.RpmHighAlarm, ShowDecimal, StepByTenAdjust, AlarmLimits),
    Number("PULSE/REV: ", &Settings.PulsesPerRev, ShowTenths, StepByAdjust, PulsesLimits),
    Toggle("PULSE: ", &Settings.RpmMeasureMode, MeasureModeNames[0], MeasureModeNames[1]),
    Choice("FILTER: ", &Settings.RpmFilter, RpmFilterOff + 1, FilterName),
};

// Pulse counting reads PulsesPerRev on every pass; the period timing's
// constant follows it only when the list is left by DONE.
constexpr ListScreen RpmSetup{" RPM SETUP ", MenuItemRpmSetup, Rows, nullptr, ComputeRpmPeriodConstant};

}  // namespace

void RpmSetupScreen()
{
    RunListScreen(RpmSetup);
}
