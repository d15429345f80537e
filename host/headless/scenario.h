#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/snapshot.h"
#include "host/headless/state_fields.h"

// A scenario for qvx7-run: one command a line, "#" starts a comment, blank
// lines are ignored. The whole text is checked before anything runs, so a
// scenario either runs from its first line or not at all.

enum class CommandKind : uint8_t {
    On, Off, Press, Slider, Tick, Pass, Wait, WaitUntil, Close, Snapshot, State, Expect, ExpectLcd,
};

enum class Slider : uint8_t { Pressure, Rpm, Temperature };
enum class CheckBox : uint8_t { Calibrate, KeyFast };
enum class Comparison : uint8_t { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// NAME OP VALUE of `expect` and `wait-until`.
struct Check {
    FieldRef field;
    Comparison comparison = Comparison::Equal;
    FieldValue expected;
    std::string text;  // as written, for messages

    bool Holds() const;
};

struct Command {
    CommandKind kind = CommandKind::On;
    int line = 0;
    void (*click)() = nullptr;     // press: the front panel's click handler
    Slider slider = Slider::Pressure;
    CheckBox checkBox = CheckBox::Calibrate;
    bool ticked = false;
    uint32_t position = 0;         // slider
    uint64_t passes = 0;           // pass
    uint64_t duration = 0;         // wait, wait-until: virtual milliseconds
    std::string durationText;
    std::string path;              // snapshot, state (empty: standard output), expect-lcd
    Check check;                   // expect, wait-until
    LcdFrame golden{};             // expect-lcd
};

struct Scenario {
    std::string name;  // the file as named on the command line, for messages
    std::vector<Command> commands;
};

struct ParsedScenario {
    Scenario scenario;
    std::vector<std::string> errors;  // "name:line: message", in line order
};

// Parses and checks `text`; golden pictures are read here too, so that a
// missing one stops the scenario before it starts.
ParsedScenario ParseScenario(std::string_view text, const std::string &name);

// The commands' names, separated by spaces, in the order of the parser's table.
std::string ScenarioCommandNames();

// Reads a scenario file ("-" for standard input). On failure `error` says why.
bool ReadScenarioFile(const std::string &path, std::string &text, std::string &error);

// A whole number with a unit: ms, s, min or h. Returns milliseconds.
std::optional<uint64_t> ParseDuration(std::string_view text);

// The default limit of `wait-until`.
constexpr uint64_t DefaultWaitUntilLimit = 10'000;
