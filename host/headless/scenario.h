#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/snapshot.h"
#include "host/state_fields.h"

// A scenario for qvx7-run: one command a line, "#" starts a comment, blank
// lines are ignored. The whole text is checked before anything runs, so a
// scenario either runs from its first line or not at all.

enum class CommandKind : uint8_t {
    On, Off, Press, Slider, Tick, Pass, Wait, WaitUntil, Close, Snapshot, State, Expect, ExpectLcd, Say, Trace,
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

// A command is a few dozen bytes however long the scenario: what only some
// commands carry (texts, checks, golden pictures) is held once, in the
// scenario's tables, and named by its index there.
struct Command {
    CommandKind kind = CommandKind::On;
    Slider slider = Slider::Pressure;
    CheckBox checkBox = CheckBox::Calibrate;
    bool ticked = false;
    uint32_t position = 0;     // slider
    uint32_t text = 0;         // Scenario::texts: the path (snapshot, state, expect-lcd, trace; empty for
                               // `trace off`), the duration as written, the caption (say)
    uint32_t detail = 0;       // Scenario::checks (expect, wait-until) or Scenario::goldens (expect-lcd)
    uint64_t line = 0;
    uint64_t passes = 0;       // pass
    uint64_t duration = 0;     // wait, wait-until: virtual milliseconds
    void (*click)() = nullptr; // press: the front panel's click handler
};

struct Scenario {
    std::string name;  // the file as named on the command line, for messages
    // A deque grows without copying what it holds, and the runner keeps
    // pointers to commands.
    std::deque<Command> commands;
    std::vector<std::string> texts{std::string()};  // the first is the empty text
    std::vector<Check> checks;
    std::vector<LcdFrame> goldens;

    const std::string &Text(const Command &command) const { return texts[command.text]; }
    const Check &CheckOf(const Command &command) const { return checks[command.detail]; }
    const LcdFrame &Golden(const Command &command) const { return goldens[command.detail]; }

    // The file a command reads or writes; empty for a command that names none.
    const std::string &Path(const Command &command) const;
};

struct ParsedScenario {
    Scenario scenario;
    std::vector<std::string> errors;  // "name:line: message", in line order
};

// Virtual milliseconds of one main-loop pass or splash frame, unless the
// command line says otherwise.
constexpr uint64_t DefaultPassTime = 1;

// The commands' names, separated by spaces, in the order of the parser's table.
std::string ScenarioCommandNames();

// The word a `press` names its key by: select, cw, ccw, left or right.
std::string_view KeyWord(const Command &command);

// The longest a run may last in virtual time: 100 years of 365.25 days. No
// duration may be longer, and the line whose waits and passes would take a
// scenario past it is refused before anything runs. So a run ends in a time
// its input bounds, and the virtual clock, a 64-bit count of milliseconds,
// stays far from wrapping.
constexpr uint64_t VirtualTimeCeiling = uint64_t{36'525} * 24 * 3'600'000;
constexpr std::string_view VirtualTimeCeilingText = "100 years";

// The most bad lines a check reports one by one; the rest are counted.
constexpr size_t MostErrorsShown = 100;

// Parses and checks `text`; golden pictures are read here too, so that a
// missing one stops the scenario before it starts. `passTime` is what a pass
// will cost, to add up the scenario's virtual time.
ParsedScenario ParseScenario(std::string_view text, const std::string &name, uint64_t passTime = DefaultPassTime);

// How messages name a scenario read from `path`: "<stdin>" for "-".
std::string ScenarioName(const std::string &path);

// Reads a scenario file ("-" for `in`, the standard input), up to InputLimit
// (host/headless/read_file.h). On failure `error` says why.
bool ReadScenarioFile(const std::string &path, std::istream &in, std::string &text, std::string &error);

enum class DurationFault : uint8_t {
    Malformed,  // not a whole number and a unit
    TooLong,    // longer than VirtualTimeCeiling
};

// A whole number with a unit: ms, s, min or h, up to VirtualTimeCeiling.
// Returns milliseconds, or nothing with `fault` saying why.
std::optional<uint64_t> ParseDuration(std::string_view text, DurationFault *fault = nullptr);

// What to write instead of a malformed duration.
constexpr std::string_view DurationAdvice = "write a whole number and a unit, as 250ms, 10s, 2min or 1h";

// The default limit of `wait-until`, and as a scenario would write it.
constexpr uint64_t DefaultWaitUntilLimit = 10'000;
constexpr std::string_view DefaultWaitUntilLimitText = "10s";
