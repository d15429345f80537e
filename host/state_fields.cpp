/*
 * Builds, once, a table of named readers over the firmware's records, some loose variables and the
 * front panel. Callers can look a field up by name, with an element index for lists, format a
 * value as text, or dump every field as one JSON object grouped by record. Each entry holds a
 * group, a name, a kind, an element count and a read function that captures a pointer or a panel
 * query. Every read therefore returns the value as it stands at that moment, not at build time.
 * The order of the Add calls is the order of the JSON keys, and it decides which entry FindField
 * matches first.
 */
#include "host/state_fields.h"

#include <charconv>

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/powercycle.h"

namespace {

// A field added to one of these records must be added to the table below as
// well; these sizes make the build say so. Update the size with the table.
static_assert(sizeof(SettingsRecord) == 100, "Settings has a field the state table does not list");
static_assert(sizeof(ReadingsRecord) == 180, "Readings has a field the state table does not list");
static_assert(sizeof(FlightTimersRecord) == 20, "FlightTimers has a field the state table does not list");
static_assert(sizeof(UiStateRecord) == 48, "UiState has a field the state table does not list");
static_assert(sizeof(SimulatedInputsRecord) == 20, "SimulatedInputs has a field the state table does not list");

using Fields = std::vector<StateField>;

// The lambda keeps the pointer, not the value, so each read sees the variable as it is then. The
// index argument is ignored because the count is 1.
template <typename T>
void AddNumber(Fields &fields, const char *group, const char *name, const T *value)
{
    fields.push_back({group, name, FieldKind::Number, 1, [value](int) {
                          return FieldValue{static_cast<int64_t>(*value), {}};
                      }});
}

// A field of array type passes a pointer to the whole array, which deduces N. This overload is
// then chosen over the single one, the count becomes N, and a read takes element `index`.
template <typename T, size_t N>
void AddNumber(Fields &fields, const char *group, const char *name, const T (*list)[N])
{
    fields.push_back({group, name, FieldKind::Number, static_cast<int>(N), [list](int index) {
                          return FieldValue{static_cast<int64_t>((*list)[index]), {}};
                      }});
}

// A screen field carries no number. Its text is ScreenName of the handler the pointer holds at the
// time of the read.
void AddScreen(Fields &fields, const char *group, const char *name, const ScreenHandler *screen)
{
    fields.push_back({group, name, FieldKind::Screen, 1, [screen](int) {
                          return FieldValue{0, ScreenName(*screen)};
                      }});
}

// Booleans built here always go under the "Panel" group. The number is 1 or 0, which ValueAsJson
// and FormatValue turn into true or false.
void AddBoolean(Fields &fields, const char *name, std::function<bool()> read)
{
    fields.push_back({"Panel", name, FieldKind::Boolean, 1, [read = std::move(read)](int) {
                          return FieldValue{read() ? 1 : 0, {}};
                      }});
}

// The panel's unsigned reading is stored in the signed number slot all numeric fields share.
void AddPanelNumber(Fields &fields, const char *name, std::function<uint64_t()> read)
{
    fields.push_back({"Panel", name, FieldKind::Number, 1, [read = std::move(read)](int) {
                          return FieldValue{static_cast<int64_t>(read()), {}};
                      }});
}

// A record's field under the record's own name.
#define QVX7_NUMBER(record, field) AddNumber(fields, #record, #field, &record.field)
// A variable of its own.
#define QVX7_VARIABLE(variable) AddNumber(fields, "", #variable, &variable)

// The macros turn the record and field into strings, so names follow the C++ spelling.
// QVX7_NUMBER(Settings, Contrast) gives group "Settings" and name "Contrast". QVX7_VARIABLE gives
// an empty group, which puts the field at the top level of the JSON.
Fields BuildFields()
{
    Fields fields;

    QVX7_NUMBER(Settings, Contrast);
    QVX7_NUMBER(Settings, Backlight);
    QVX7_NUMBER(Settings, PressureSpan);
    QVX7_NUMBER(Settings, PressureTopScale);
    QVX7_NUMBER(Settings, PressureLowAlarm);
    QVX7_NUMBER(Settings, PressureLowAlarmOn);
    QVX7_NUMBER(Settings, PressureHighAlarm);
    QVX7_NUMBER(Settings, PressureHighAlarmOn);
    QVX7_NUMBER(Settings, PressureFilter);
    QVX7_NUMBER(Settings, PressureUnit);
    QVX7_NUMBER(Settings, BarOrientation);
    QVX7_NUMBER(Settings, PressureCalOffset);
    QVX7_NUMBER(Settings, HobbsFraction);
    QVX7_NUMBER(Settings, HobbsRpm);
    QVX7_NUMBER(Settings, FlightDetect);
    QVX7_NUMBER(Settings, TakeoffRpm);
    QVX7_NUMBER(Settings, RpmDisplay);
    QVX7_NUMBER(Settings, RpmSpan);
    QVX7_NUMBER(Settings, RpmLowAlarm);
    QVX7_NUMBER(Settings, RpmLowAlarmOn);
    QVX7_NUMBER(Settings, RpmHighAlarm);
    QVX7_NUMBER(Settings, RpmHighAlarmOn);
    QVX7_NUMBER(Settings, PulsesPerRev);
    QVX7_NUMBER(Settings, RpmMeasureMode);
    QVX7_NUMBER(Settings, RpmFilter);
    QVX7_NUMBER(Settings, HobbsCode);
    QVX7_NUMBER(Settings, RpmPercent);
    QVX7_NUMBER(Settings, TemperatureUnit);
    QVX7_NUMBER(Settings, TemperatureCalOffset);
    QVX7_NUMBER(Settings, TemperatureLowAlarm);
    QVX7_NUMBER(Settings, TemperatureLowAlarmOn);
    QVX7_NUMBER(Settings, TemperatureHighAlarm);
    QVX7_NUMBER(Settings, TemperatureHighAlarmOn);

    QVX7_NUMBER(Readings, PressureAdc);
    QVX7_NUMBER(Readings, PressureMbar);
    QVX7_NUMBER(Readings, Pressure);
    QVX7_NUMBER(Readings, PressureMax);
    QVX7_NUMBER(Readings, PressureFilterState);
    QVX7_NUMBER(Readings, TemperatureAdc);
    QVX7_NUMBER(Readings, TemperatureCelsius);
    QVX7_NUMBER(Readings, Temperature);
    QVX7_NUMBER(Readings, Rpm);
    QVX7_NUMBER(Readings, RpmMax);
    QVX7_NUMBER(Readings, RpmHistory);
    QVX7_NUMBER(Readings, RpmHistoryCount);
    QVX7_NUMBER(Readings, RpmHistoryIndex);
    QVX7_NUMBER(Readings, RpmAverage);
    QVX7_NUMBER(Readings, RpmPeriodConstant);

    QVX7_NUMBER(FlightTimers, InFlight);
    QVX7_NUMBER(FlightTimers, FlightCounted);
    QVX7_NUMBER(FlightTimers, FlightSeconds);
    QVX7_NUMBER(FlightTimers, FlightMinutes);
    QVX7_NUMBER(FlightTimers, FlightHours);
    QVX7_NUMBER(FlightTimers, LandingDelay);
    QVX7_NUMBER(FlightTimers, HobbsSeconds);
    QVX7_NUMBER(FlightTimers, HobbsMinutes);
    QVX7_NUMBER(FlightTimers, HobbsHours);
    QVX7_NUMBER(FlightTimers, MaintenanceMinutes);
    QVX7_NUMBER(FlightTimers, MaintenanceHours);

    // Screens go through AddScreen, not the macro, so they are reported by name rather than as a
    // number.
    AddScreen(fields, "UiState", "CurrentScreen", &UiState.CurrentScreen);
    AddScreen(fields, "UiState", "ReturnScreen", &UiState.ReturnScreen);
    QVX7_NUMBER(UiState, PendingKey);
    QVX7_NUMBER(UiState, CursorLine);
    QVX7_NUMBER(UiState, Editing);
    QVX7_NUMBER(UiState, EntryDigits);
    QVX7_NUMBER(UiState, EntryChanged);
    QVX7_NUMBER(UiState, NewCodeCandidate);
    QVX7_NUMBER(UiState, AdjustStep);
    QVX7_NUMBER(UiState, CalibrateMode);
    QVX7_NUMBER(UiState, FlashPhase);
    QVX7_NUMBER(UiState, MagCheckCountdown);
    QVX7_NUMBER(UiState, MagCheckReference);
    QVX7_NUMBER(UiState, SecondTick);
    QVX7_NUMBER(UiState, PowerOffRequested);

    // These variables have no record, so in the JSON they sit beside the record objects rather
    // than inside one.
    QVX7_VARIABLE(AlarmFlags);
    QVX7_VARIABLE(AlarmAcknowledged);

    QVX7_NUMBER(SimulatedInputs, PressureAdcInput);
    QVX7_NUMBER(SimulatedInputs, TemperatureAdcInput);
    QVX7_NUMBER(SimulatedInputs, RpmPulseInput);
    QVX7_NUMBER(SimulatedInputs, RpmPeriodInput);
    QVX7_NUMBER(SimulatedInputs, RpmLatchedPulses);

    QVX7_VARIABLE(FlightLogHours);
    QVX7_VARIABLE(FlightLogMinutes);

    QVX7_VARIABLE(Timer1FlashCounter);
    QVX7_VARIABLE(Timer1SlowCounter);

    // "On" is filed under "Panel" by AddBoolean, and InstrumentOn is asked at each read.
    AddBoolean(fields, "On", [] { return InstrumentOn(); });
    // Any lamp colour other than Red is reported as "maroon".
    fields.push_back({"Panel", "Lamp", FieldKind::Lamp, 1, [](int) {
                          return FieldValue{0, ReadPanel().lamp == LampColour::Red ? "red" : "maroon"};
                      }});
    // Each of these calls ReadPanel afresh and keeps one member. Dumping the state reads the panel
    // once per panel field.
    AddPanelNumber(fields, "Label13", [] { return ReadPanel().labels[static_cast<int>(ValueLabel::Pressure)]; });
    AddPanelNumber(fields, "Label3", [] { return ReadPanel().labels[static_cast<int>(ValueLabel::Rpm)]; });
    AddPanelNumber(fields, "Label5", [] { return ReadPanel().labels[static_cast<int>(ValueLabel::Temperature)]; });
    AddPanelNumber(fields, "Time", [] { return ReadPanel().time; });
    AddPanelNumber(fields, "TrackBar1", [] { return ReadPanel().trackBars[0]; });
    AddPanelNumber(fields, "TrackBar2", [] { return ReadPanel().trackBars[1]; });
    AddPanelNumber(fields, "TrackBar3", [] { return ReadPanel().trackBars[2]; });
    AddBoolean(fields, "CheckBox2", [] { return ReadPanel().checkBox2; });
    AddBoolean(fields, "CheckBox3", [] { return ReadPanel().checkBox3; });

    return fields;
}

#undef QVX7_NUMBER
#undef QVX7_VARIABLE

// Screen and Lamp leave the switch and fall through to the text, as does any value outside the
// enum.
nlohmann::ordered_json ValueAsJson(FieldKind kind, const FieldValue &value)
{
    switch (kind) {
    case FieldKind::Number:
        return value.number;
    case FieldKind::Boolean:
        return value.number != 0;
    case FieldKind::Screen:
    case FieldKind::Lamp:
        break;
    }
    return std::string(value.text);
}

}  // namespace

const std::vector<StateField> &StateFields()
{
    // The static local is built on the first call and never changed after, so the FieldRef
    // pointers into it stay valid for the rest of the program.
    static const Fields fields = BuildFields();
    return fields;
}

// A list element is written as its full name followed by the index in brackets, "[3]" for element
// 3. A single field is written as its full name alone.
std::string FieldRef::Name() const
{
    return field->count == 1 ? field->FullName() : field->FullName() + "[" + std::to_string(index) + "]";
}

// Only the first '[' counts. For "Rpm[2]", open is 3 and the digits are the 1 character "2".
// "Rpm[2x" fails because the last character is not ']'. "Rpm[]" and "Rpm[" fail with empty digits.
// An index too large for unsigned makes from_chars report an error, so it counts as malformed.
std::optional<FieldRef> FindField(std::string_view name, std::string &error)
{
    std::string_view base = name;
    std::optional<unsigned> index;
    if (const size_t open = name.find('['); open != std::string_view::npos) {
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (name.back() != ']' || digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
            error = "malformed element '" + std::string(name) + "': write Name[index]";
            return std::nullopt;
        }
        base = name.substr(0, open);
        index = value;
    }
    // The search is linear. The first entry whose full name equals the base decides the outcome,
    // even when that outcome is an error. For a list of 8, "[8]" gets "has elements 0 to 7".
    for (const StateField &field : StateFields()) {
        if (field.FullName() != base) {
            continue;
        }
        if (field.count == 1 && index) {
            error = "'" + field.FullName() + "' is a single value, not a list";
            return std::nullopt;
        }
        if (field.count > 1 && !index) {
            error = "'" + field.FullName() + "' is a list: name one element, as " + field.FullName() + "[0]";
            return std::nullopt;
        }
        if (index && *index >= static_cast<unsigned>(field.count)) {
            error = "'" + field.FullName() + "' has elements 0 to " + std::to_string(field.count - 1);
            return std::nullopt;
        }
        return FieldRef{&field, static_cast<int>(index.value_or(0))};
    }
    // The name is echoed as written, index included.
    error = "unknown name '" + std::string(name) + "'";
    return std::nullopt;
}

// This is the text form of ValueAsJson: numbers in decimal, booleans as "true" or "false", screens
// and lamps as their text.
std::string FormatValue(FieldKind kind, const FieldValue &value)
{
    switch (kind) {
    case FieldKind::Number:
        return std::to_string(value.number);
    case FieldKind::Boolean:
        return value.number != 0 ? "true" : "false";
    case FieldKind::Screen:
    case FieldKind::Lamp:
        break;
    }
    return std::string(value.text);
}

// ordered_json keeps insertion order, so keys appear as in the table. operator[] creates a group's
// object on its first field. A list becomes an array, read element by element in index order.
nlohmann::ordered_json StateAsJson()
{
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    for (const StateField &field : StateFields()) {
        nlohmann::ordered_json value;
        if (field.count == 1) {
            value = ValueAsJson(field.kind, field.read(0));
        } else {
            value = nlohmann::ordered_json::array();
            for (int i = 0; i < field.count; ++i) {
                value.push_back(ValueAsJson(field.kind, field.read(i)));
            }
        }
        if (field.group.empty()) {
            state[field.name] = std::move(value);
        } else {
            state[field.group][field.name] = std::move(value);
        }
    }
    return state;
}
