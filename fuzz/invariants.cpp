/*
 * Checks the instrument's state after a pass against what a user could reach. Named fields are
 * read through the state table and checked against their ranges. The pressure settings are checked
 * against the current unit's limits, the cursor against the current screen's bound, and the return
 * screen must be in the list. Last, the lamp colour is checked. The first breach is returned as
 * text, and an empty string means all checks hold. The first range check aborts the process if any
 * name in Ranges is missing from the state table.
 */
#include "fuzz/invariants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "firmware/measure/settings.h"
#include "firmware/menus/pressure_setup.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/headless/headless_panel.h"
#include "host/state_fields.h"

namespace {

// The bounds are inclusive on both ends and held as int64_t, so negative lower limits and uint32_t
// fields compare in one signed type.
struct Range {
    const char *name;  // as qvx7-run names it
    int64_t min;
    int64_t max;
};

// The limits the setup screens step within. Settings outside their screen's
// reach on purpose are allowed for: pressure values outside the current
// unit's limits until the pressure list clamps them (checked below), and a
// temperature alarm kept above the Celsius maximum after a unit change.
constexpr Range Ranges[] = {
    {"Settings.Contrast", 0, 63},
    {"Settings.Backlight", 0, 1},
    {"Settings.PressureSpan", 24, 2500},
    {"Settings.PressureTopScale", 0, 1},
    {"Settings.PressureLowAlarm", 24, 2500},
    {"Settings.PressureLowAlarmOn", 0, 1},
    {"Settings.PressureHighAlarm", 24, 2500},
    {"Settings.PressureHighAlarmOn", 0, 1},
    {"Settings.PressureFilter", 0, 2},
    {"Settings.PressureUnit", 0, 7},
    {"Settings.BarOrientation", 0, 1},
    {"Settings.PressureCalOffset", -50, 50},
    {"Settings.HobbsFraction", 0, 1},
    {"Settings.HobbsRpm", 100, 9500},
    {"Settings.FlightDetect", 0, 1},
    {"Settings.TakeoffRpm", 100, 19500},
    {"Settings.RpmDisplay", 0, 1},
    {"Settings.RpmSpan", 500, 20000},
    {"Settings.RpmLowAlarm", 100, 20000},
    {"Settings.RpmLowAlarmOn", 0, 1},
    {"Settings.RpmHighAlarm", 100, 20000},
    {"Settings.RpmHighAlarmOn", 0, 1},
    {"Settings.PulsesPerRev", 1, 5000},
    {"Settings.RpmMeasureMode", 0, 1},
    {"Settings.RpmFilter", 0, 11},
    {"Settings.HobbsCode", 0, 9999},
    {"Settings.RpmPercent", 0, 1},
    {"Settings.TemperatureUnit", 0, 1},
    {"Settings.TemperatureCalOffset", -20, 20},
    {"Settings.TemperatureLowAlarm", -99, 302},
    {"Settings.TemperatureLowAlarmOn", 0, 1},
    {"Settings.TemperatureHighAlarm", -99, 302},
    {"Settings.TemperatureHighAlarmOn", 0, 1},

    {"FlightTimers.InFlight", 0, 1},
    {"FlightTimers.FlightCounted", 0, 1},
    {"FlightTimers.FlightSeconds", 0, 59},
    {"FlightTimers.FlightMinutes", 0, 59},
    {"FlightTimers.FlightHours", 0, 99},
    {"FlightTimers.LandingDelay", 0, 30},
    {"FlightTimers.HobbsSeconds", 0, 59},
    {"FlightTimers.HobbsMinutes", 0, 99},
    {"FlightTimers.HobbsHours", 0, HobbsHoursLimit},
    {"FlightTimers.MaintenanceMinutes", 0, 59},
    {"FlightTimers.MaintenanceHours", 0, 999},

    {"UiState.PendingKey", KeyNone, KeyRight},
    {"UiState.Editing", 0, 1},
    {"UiState.EntryChanged", 0, 1},
    {"UiState.AdjustStep", 1, 10},
    {"UiState.CalibrateMode", 0, 1},
    {"UiState.FlashPhase", 0, 1},
    {"UiState.MagCheckCountdown", 0, 60},
    {"UiState.SecondTick", 0, 1},
    {"UiState.PowerOffRequested", 0, 1},
};

// The highest CursorLine of each screen as the instrument stands now.
struct CursorBound {
    // A function rather than a number, because some bounds depend on settings at the moment of the
    // check.
    const char *screen;
    int (*last)();
};

constexpr CursorBound CursorBounds[] = {
    {"RunModeScreen", [] { return 0; }},
    {"MaxValuesScreen", [] { return 0; }},
    {"FlightStartStopScreen", [] { return 0; }},
    {"MainMenuScreen", [] { return 8; }},
    {"FlightLogScreen", [] { return Settings.FlightDetect == 1 ? 4 : 3; }},
    {"FlightLogViewScreen", [] { return 3; }},
    {"EraseLogScreen", [] { return 2; }},
    {"LogInFlightMessage", [] { return 4; }},
    {"DoneMessage", [] { return 4; }},
    {"HobbsMeterScreen", [] { return 5; }},
    {"HobbsCodeScreen", [] { return 3; }},
    {"CurrentCodeScreen", [] { return 3; }},
    {"NewCodeScreen", [] { return 3; }},
    {"ConfirmCodeScreen", [] { return 3; }},
    {"HobbsTimeScreen", [] { return 5; }},
    {"MaintenanceTimeScreen", [] { return 2; }},
    {"IncorrectCodeMessage", [] { return 5; }},
    {"CodeChangedMessage", [] { return 5; }},
    {"RpmSetupScreen", [] { return Settings.RpmDisplay == 1 ? 10 : 1; }},
    {"DisplaySetupScreen", [] { return Settings.RpmDisplay == 1 ? 2 : 3; }},
    {"ContrastScreen", [] { return 0; }},
    {"PressureSetupScreen", [] { return 8; }},
    {"TemperatureSetupScreen", [] { return 5; }},
    {"AdcValuesScreen", [] { return 0; }},
    {"CalibrateScreen", [] { return 2; }},
};

std::string CheckRanges()
{
    // Looked up once: the state table is built once and lives as long as the
    // program.
    static const std::vector<FieldRef> fields = [] {
        std::vector<FieldRef> found;
        for (const Range &range : Ranges) {
            std::string error;
            // A name the table lacks is an error in Ranges itself, not a state breach, so it
            // aborts instead of returning text.
            const std::optional<FieldRef> field = FindField(range.name, error);
            if (!field) {
                std::fprintf(stderr, "%s\n", error.c_str());
                std::abort();
            }
            found.push_back(*field);
        }
        return found;
    }();
    // fields[i] belongs to Ranges[i] because the vector was filled in the same order.
    for (size_t i = 0; i < std::size(Ranges); ++i) {
        const int64_t value = fields[i].Read().number;
        if (value < Ranges[i].min || value > Ranges[i].max) {
            // Only the first field out of range is reported, for example "Settings.Contrast is
            // 64".
            return std::string(Ranges[i].name) + " is " + std::to_string(value);
        }
    }
    for (int digit = 0; digit < 6; ++digit) {
        // The six entry digits are not in Ranges, so each is checked here against 0..9.
        if (UiState.EntryDigits[digit] > 9) {
            return "EntryDigits[" + std::to_string(digit) + "] is " + std::to_string(UiState.EntryDigits[digit]);
        }
    }
    return {};
}

std::string CheckPressureLimits()
{
    // The pressure list clamps at the start of its next pass, so right after
    // a unit change on it the values may still stand in the old unit's range.
    if (UiState.CurrentScreen == PressureSetupScreen) {
        return {};
    }
    // PressureUnit is used as an index without a check of its own; CheckInvariants runs
    // CheckRanges first, which has already held it to 0..7.
    const ListLimits limits = PressureSettingLimits[Settings.PressureUnit];
    for (int32_t value : {Settings.PressureSpan, Settings.PressureLowAlarm, Settings.PressureHighAlarm}) {
        // Span, low alarm and high alarm are each held to the same inclusive limits of the unit.
        if (value < limits.Min || value > limits.Max) {
            return "a pressure setting of " + std::to_string(value) + " outside unit " +
                   std::to_string(Settings.PressureUnit) + "'s limits";
        }
    }
    return {};
}

std::string CheckScreens()
{
    const char *current = ScreenName(UiState.CurrentScreen);
    const char *back = ScreenName(UiState.ReturnScreen);
    // A null return screen reads "none" and passes; only a handler outside the list is a breach.
    if (std::strcmp(back, "unknown") == 0) {
        return "ReturnScreen is not a screen of the instrument";
    }
    for (const CursorBound &bound : CursorBounds) {
        if (std::strcmp(bound.screen, current) == 0) {
            if (UiState.CursorLine > bound.last()) {
                return std::string("CursorLine ") + std::to_string(UiState.CursorLine) + " on " + current;
            }
            return {};
        }
    }
    // Also reached for a null CurrentScreen, whose name "none" has no entry.
    return std::string("CurrentScreen ") + current + " has no known cursor range";
}

}  // namespace

std::string CheckInvariants()
{
    // The order matters: CheckRanges must pass before CheckPressureLimits indexes
    // PressureSettingLimits by the unit. Each check's text is returned as soon as one fails.
    for (std::string (*check)() : {CheckScreens, CheckRanges, CheckPressureLimits}) {
        std::string breach = check();
        if (!breach.empty()) {
            return breach;
        }
    }
    const LampColour lamp = HeadlessPanel.lamp;
    // A LampColour is stored as a uint8_t and can hold any byte, so any value other than its two
    // colours is caught here.
    if (lamp != LampColour::Red && lamp != LampColour::Maroon) {
        return "the lamp is neither red nor maroon";
    }
    return {};
}
