#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "firmware/state/panel.h"

// Every value of the instrument and its panel that a scenario can show or check,
// listed once: the `state` dump writes them all, `expect` and `wait-until`
// look them up by the same names ("Settings.PressureUnit",
// "Readings.RpmHistory[5]", "Panel.Lamp"). The service override code is not
// among them: it is never shown.

enum class FieldKind : uint8_t {
    Number,   // an integer of any width and sign
    Boolean,  // true or false
    Screen,   // a ScreenHandler, by routine name ("none" for no screen)
    Lamp,     // "red" or "maroon"
};

// What the front panel holds, for the Panel group. Each host (qvx7-run, the
// window) reads its own controls, chosen at link time like the rest of the
// panel.
struct PanelReadout {
    LampColour lamp = LampColour::Red;
    uint32_t labels[3] = {0, 0, 0};     // Label13, Label3, Label5, by ValueLabel
    uint64_t time = 0;                  // milliseconds since the program started; virtual in qvx7-run
    uint32_t trackBars[3] = {0, 0, 0};  // TrackBar1 (pressure), TrackBar2 (RPM), TrackBar3 (temperature)
    bool checkBox2 = false;             // Calibrate
    bool checkBox3 = false;             // KeyFast
};

PanelReadout ReadPanel();

// A value read from a field: `number` for numbers and booleans (0 or 1),
// `text` for screens and lamp colours.
struct FieldValue {
    int64_t number = 0;
    std::string_view text;
};

struct StateField {
    std::string group;  // the record ("Settings", "Panel"); empty for a variable of its own
    std::string name;   // the field's name in its record
    FieldKind kind;
    int count;          // elements of a list; 1 for a single value
    std::function<FieldValue(int index)> read;

    std::string FullName() const { return group.empty() ? name : group + "." + name; }
};

const std::vector<StateField> &StateFields();

// One value: a field, and the element when the field is a list.
struct FieldRef {
    const StateField *field = nullptr;
    int index = 0;

    FieldValue Read() const { return field->read(index); }
    std::string Name() const;
};

// Finds "Group.Field" or "Group.List[i]". On failure `error` says why.
std::optional<FieldRef> FindField(std::string_view name, std::string &error);

// A value as the dump and the messages write it.
std::string FormatValue(FieldKind kind, const FieldValue &value);

// The whole state, grouped by record, fields in their records' order.
nlohmann::ordered_json StateAsJson();
