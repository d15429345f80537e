/*
 * Turns a scenario's text into a Scenario that the runner can play. It first refuses anything that
 * is not text. It then splits each line into words, finds the command by its first word in Syntax,
 * and lets that command's parser fill a Command or return a message. Texts, checks and golden
 * pictures are held once in Tables, and commands keep only their indices. TimeBudget adds up the
 * virtual time each command may let pass and refuses the first line that goes past the ceiling.
 * Check::Holds and ParseDuration are what the runner later uses to judge a check and to read a
 * time.
 */
#include "host/headless/scenario.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_map>

#include "firmware/state/screens.h"
#include "host/frontpanel.h"
#include "host/powercycle.h"
#include "host/headless/read_file.h"

namespace {

using Words = std::vector<std::string_view>;

// A word of the scenario paired with what it means. Find searches an array of these for an exact
// word, and Choices lists the words for messages.
template <typename T>
struct Named {
    std::string_view word;
    T value;
};

// The order here is the order Choices lists the keys in. KeyWord maps a click back to the first
// entry whose function matches.
constexpr Named<void (*)()> Keys[] = {
    {"select", Image5Click}, {"cw", Button3Click}, {"ccw", Button4Click}, {"left", Image3Click}, {"right", Image6Click},
};
constexpr Named<Slider> Sliders[] = {{"pressure", Slider::Pressure}, {"rpm", Slider::Rpm}, {"temp", Slider::Temperature}};
constexpr Named<CheckBox> CheckBoxes[] = {{"calibrate", CheckBox::Calibrate}, {"keyfast", CheckBox::KeyFast}};
constexpr Named<bool> OnOff[] = {{"on", true}, {"off", false}};
constexpr Named<Comparison> Comparisons[] = {
    {"==", Comparison::Equal}, {"!=", Comparison::NotEqual},       {"<", Comparison::Less},
    {"<=", Comparison::LessOrEqual}, {">", Comparison::Greater}, {">=", Comparison::GreaterOrEqual},
};
// Multipliers into virtual milliseconds, so "2min" reads as 2 × 60'000 = 120000 ms.
constexpr Named<uint64_t> DurationUnits[] = {{"ms", 1}, {"s", 1000}, {"min", 60'000}, {"h", 3'600'000}};
constexpr Named<bool> Booleans[] = {{"true", true}, {"false", false}};
// A lamp check keeps the word from this array rather than a view into the scenario line.
constexpr std::string_view LampColours[] = {"red", "maroon"};

// Inclusive, so ParseSlider accepts positions 0 to 4096.
constexpr uint32_t SliderMaximum = 4096;

// Linear and case-sensitive: "Select" does not match "select". A word found nowhere gives nullopt.
template <typename T, size_t N>
std::optional<T> Find(const Named<T> (&table)[N], std::string_view word)
{
    for (const Named<T> &entry : table) {
        if (entry.word == word) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// "a, b or c", for the message that lists what a word may be.
template <typename T, size_t N>
std::string Choices(const Named<T> (&table)[N])
{
    // Trace for Sliders, where N = 3: i = 0 gives "pressure", i = 1 adds ", rpm" and i = 2 adds "
    // or temp", making "pressure, rpm or temp". A one-entry table gives just its word.
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        text += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(table[i].word);
    }
    return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text)
{
    // The whole text must be read, so "", "12x" and " 12" are refused, and so is a value outside
    // T's range. For unsigned T a '-' is refused; for int64_t a leading '-' reads.
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

Words SplitWords(std::string_view line)
{
    // Everything from the first '#' is dropped, even a '#' in the middle of a word.
    line = line.substr(0, line.find('#'));
    Words words;
    constexpr std::string_view blanks = " \t\r";
    // Carriage return counts as a blank, so lines ending in CRLF split the same as LF lines. The
    // words are views into `line`, and ParseSay relies on that.
    for (size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;
         start = line.find_first_not_of(blanks, start)) {
        // find_first_of gives npos for the last word; clamping it to the size ends that word at
        // the line's end.
        const size_t end = std::min(line.find_first_of(blanks, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

// A word of the scenario as messages show it: quoted, and cut short where a
// line of some other file would flood the screen.
std::string Quoted(std::string_view word)
{
    constexpr size_t Longest = 60;
    // A 70-character word shows as its first 60 characters followed by "...'".
    return "'" + std::string(word.substr(0, Longest)) + (word.size() > Longest ? "...'" : "'");
}

std::string TooLong(std::string_view what)
{
    return std::string(what) + " is longer than " + std::string(VirtualTimeCeilingText) +
           " of virtual time, the most a run may last";
}

// The scenario's tables, filled as the lines are read: each text, check and
// golden picture is held once, however many lines name it.
class Tables {
public:
    explicit Tables(Scenario &scenario) : scenario_(scenario) {}

    // The empty text is seeded at index 0, so it is never pushed here. That index is what
    // ParseState and ParseTrace use to mean "no file".
    uint32_t Text(std::string_view text)
    {
        return Index(texts_, std::string(text), scenario_.texts, [&] { return std::string(text); });
    }

    // Keyed by the check's rebuilt text. The move happens only when the text is new; a repeated
    // check is dropped, and the first one's index is returned.
    uint32_t AddCheck(Check &&check)
    {
        return Index(checks_, check.text, scenario_.checks, [&] { return std::move(check); });
    }

    // Reads a golden picture the first time it is named; a picture that
    // cannot be read is tried once too.
    std::string AddGolden(const std::string &path, uint32_t &index)
    {
        // A picture read before gives its index at once. A path that failed before returns the
        // same message without being read again.
        if (const auto found = goldens_.find(path); found != goldens_.end()) {
            index = found->second;
            return {};
        }
        if (const auto failed = unreadable_.find(path); failed != unreadable_.end()) {
            return failed->second;
        }
        std::string error;
        LcdFrame golden{};
        if (!ReadPbmFile(path, golden, error)) {
            // The message is cached under the path, and it names that path.
            return unreadable_.emplace(path, path + ": " + error).first->second;
        }
        // goldens_ lacked the path, so Index always adds the picture here.
        index = Index(goldens_, path, scenario_.goldens, [&] { return golden; });
        return {};
    }

private:
    // The new index is table.size(), taken before the push, so it is the position make() lands at.
    // make runs only for a key not yet known.
    template <typename T, typename Make>
    static uint32_t Index(std::unordered_map<std::string, uint32_t> &known, const std::string &key,
                          std::vector<T> &table, Make make)
    {
        const auto [entry, added] = known.try_emplace(key, static_cast<uint32_t>(table.size()));
        if (added) {
            table.push_back(make());
        }
        return entry->second;
    }

    Scenario &scenario_;
    std::unordered_map<std::string, uint32_t> texts_{{std::string(), 0}};
    std::unordered_map<std::string, uint32_t> checks_;
    std::unordered_map<std::string, uint32_t> goldens_;
    // Path to the message its failed read gave.
    std::unordered_map<std::string, std::string> unreadable_;
};

// Adds up the virtual time a scenario's lines may let go by, to refuse the
// line that would take the run past the ceiling. While the instrument is on
// time goes by in whole passes, so a wait is counted in whole passes; ON may
// play the whole splash, and the pass that sees an OFF after it.
class TimeBudget {
public:
    // A pass time of 0 is counted as 1, so Cost and OfPasses never divide by zero.
    explicit TimeBudget(uint64_t passTime) : passTime_(std::max<uint64_t>(passTime, 1)) {}

    // Takes what `command` may cost; false if that passes the ceiling.
    bool Take(const Command &command)
    {
        const uint64_t cost = Cost(command);
        // Comparing against what is left keeps used_ + cost from overflowing. A refused cost
        // leaves used_ unchanged, so used_ never passes the ceiling.
        if (cost > VirtualTimeCeiling - used_) {
            return false;
        }
        used_ += cost;
        return true;
    }

private:
    uint64_t Cost(const Command &command) const
    {
        switch (command.kind) {
        case CommandKind::On:
            // The whole splash plus the pass that sees an OFF after it.
            return OfPasses(SplashFrames + 1);
        case CommandKind::Pass:
            return OfPasses(command.passes);
        case CommandKind::Wait:
        case CommandKind::WaitUntil:
            // Rounded up to whole passes. With a pass time of 20, a 50 ms wait is 2 + 1 = 3
            // passes, or 60 ms. A wait-until is charged for its full deadline.
            return OfPasses(command.duration / passTime_ + (command.duration % passTime_ != 0 ? 1 : 0));
        // Inputs, checks and outputs let no time pass.
        default:
            return 0;
        }
    }

    // More than the ceiling stands for itself, so nothing overflows.
    uint64_t OfPasses(uint64_t passes) const
    {
        // Above ceiling / passTime_ the product would pass the ceiling or overflow. UINT64_MAX
        // stands in for it instead, and Take always refuses that.
        return passes > VirtualTimeCeiling / passTime_ ? UINT64_MAX : passes * passTime_;
    }

    const uint64_t passTime_;
    uint64_t used_ = 0;
};

// Each parser fills its command from the words after the command's name and
// returns what is wrong, or nothing.
using Parser = std::string (*)(Command &, const Words &, Tables &);

// Both bounds are inclusive. A count outside them gives the usage text.
std::string ExpectCount(const Words &args, size_t least, size_t most, const char *usage)
{
    if (args.size() < least || args.size() > most) {
        return std::string("usage: ") + usage;
    }
    return {};
}

std::string ParseNothing(Command &, const Words &args, Tables &)
{
    // For on, off and close: any word after the command is an error.
    return args.empty() ? std::string{} : "unexpected " + Quoted(args[0]);
}

std::string ParsePress(Command &command, const Words &args, Tables &)
{
    if (std::string error = ExpectCount(args, 1, 1, "press KEY"); !error.empty()) {
        return error;
    }
    const auto click = Find(Keys, args[0]);
    if (!click) {
        return "unknown key " + Quoted(args[0]) + ": use " + Choices(Keys);
    }
    command.click = *click;
    return {};
}

std::string ParseSlider(Command &command, const Words &args, Tables &)
{
    if (std::string error = ExpectCount(args, 2, 2, "slider pressure|rpm|temp N"); !error.empty()) {
        return error;
    }
    const auto slider = Find(Sliders, args[0]);
    if (!slider) {
        return "unknown slider " + Quoted(args[0]) + ": use " + Choices(Sliders);
    }
    const auto position = ParseNumber<uint32_t>(args[1]);
    // Text too large for 32 bits, or carrying a sign, fails to parse and gets the same message as
    // 4097.
    if (!position || *position > SliderMaximum) {
        return "slider position " + Quoted(args[1]) + " is not a whole number from 0 to 4096";
    }
    command.slider = *slider;
    command.position = *position;
    return {};
}

std::string ParseTick(Command &command, const Words &args, Tables &)
{
    if (std::string error = ExpectCount(args, 2, 2, "tick calibrate|keyfast on|off"); !error.empty()) {
        return error;
    }
    const auto box = Find(CheckBoxes, args[0]);
    if (!box) {
        return "unknown check box " + Quoted(args[0]) + ": use " + Choices(CheckBoxes);
    }
    const auto ticked = Find(OnOff, args[1]);
    if (!ticked) {
        return "a check box is ticked 'on' or cleared 'off', not " + Quoted(args[1]);
    }
    command.checkBox = *box;
    command.ticked = *ticked;
    return {};
}

std::string ParsePass(Command &command, const Words &args, Tables &)
{
    if (std::string error = ExpectCount(args, 0, 1, "pass [N]"); !error.empty()) {
        return error;
    }
    // A bare `pass` means one pass.
    command.passes = 1;
    if (!args.empty()) {
        const auto passes = ParseNumber<uint64_t>(args[0]);
        if (!passes || *passes == 0) {
            return "pass count " + Quoted(args[0]) + " is not a whole number above 0";
        }
        command.passes = *passes;
    }
    return {};
}

// The duration's text is kept as written, so messages can show it. A count too large for 64 bits
// is reported as too long, not as malformed.
std::string ParseDurationInto(Command &command, std::string_view text, Tables &tables)
{
    DurationFault fault{};
    const auto duration = ParseDuration(text, &fault);
    if (!duration) {
        return fault == DurationFault::TooLong ? TooLong("duration " + Quoted(text))
                                               : "malformed duration " + Quoted(text) + ": " + std::string(DurationAdvice);
    }
    command.duration = *duration;
    command.text = tables.Text(text);
    return {};
}

std::string ParseWait(Command &command, const Words &args, Tables &tables)
{
    if (std::string error = ExpectCount(args, 1, 1, "wait DURATION"); !error.empty()) {
        return error;
    }
    return ParseDurationInto(command, args[0], tables);
}

std::string ParseExpectedValue(Check &check, std::string_view word)
{
    // The field's kind decides how the expected word is read.
    switch (check.field.field->kind) {
    case FieldKind::Number:
        if (const auto number = ParseNumber<int64_t>(word)) {
            check.expected.number = *number;
            return {};
        }
        return Quoted(word) + " is not a whole number";
    case FieldKind::Boolean:
        if (const auto value = Find(Booleans, word)) {
            // Stored as 1 or 0 so Holds compares booleans through the number path.
            check.expected.number = *value ? 1 : 0;
            return {};
        }
        return Quoted(word) + " is neither true nor false";
    case FieldKind::Screen:
        // The text kept is the screen list's own, which outlives the scenario.
        if (const ScreenHandler screen = ScreenByName(std::string(word).c_str())) {
            check.expected.text = ScreenName(screen);
            return {};
        }
        // Tried only after the name lookup, so a screen actually named "none" would take
        // precedence.
        if (word == "none") {
            check.expected.text = ScreenName(nullptr);
            return {};
        }
        return "unknown screen " + Quoted(word);
    case FieldKind::Lamp:
        for (std::string_view colour : LampColours) {
            if (word == colour) {
                check.expected.text = colour;
                return {};
            }
        }
        return "the lamp is red or maroon, not " + Quoted(word);
    }
    // Reached only by a kind outside the four cases.
    return {};
}

// Callers pass at least three words, and only the first three are read. The field, comparison and
// value are checked in that order, so the first fault met is the one reported.
std::string ParseCheck(Check &check, const Words &args)
{
    std::string error;
    const auto field = FindField(args[0], error);
    if (!field) {
        return error;
    }
    check.field = *field;
    const auto comparison = Find(Comparisons, args[1]);
    if (!comparison) {
        return "unknown comparison " + Quoted(args[1]) + ": use " + Choices(Comparisons);
    }
    check.comparison = *comparison;
    const FieldKind kind = field->field->kind;
    // Only number fields take <, <=, > or >=. Booleans, screens and lamps allow just == and !=.
    if (kind != FieldKind::Number && *comparison != Comparison::Equal && *comparison != Comparison::NotEqual) {
        return field->Name() + " can only be compared with == or !=";
    }
    if (error = ParseExpectedValue(check, args[2]); !error.empty()) {
        return error;
    }
    // Rebuilt with single blanks, so "rpm  ==  5" and "rpm == 5" share one entry in
    // Tables::AddCheck.
    check.text = std::string(args[0]) + " " + std::string(args[1]) + " " + std::string(args[2]);
    return {};
}

// Checks are held once for each text: the same check means the same thing.
std::string ParseCheckInto(Command &command, const Words &args, Tables &tables)
{
    Check check;
    if (std::string error = ParseCheck(check, args); !error.empty()) {
        return error;
    }
    command.detail = tables.AddCheck(std::move(check));
    return {};
}

std::string ParseExpect(Command &command, const Words &args, Tables &tables)
{
    if (std::string error = ExpectCount(args, 3, 3, "expect NAME OP VALUE"); !error.empty()) {
        return error;
    }
    return ParseCheckInto(command, args, tables);
}

std::string ParseWaitUntil(Command &command, const Words &args, Tables &tables)
{
    const char *usage = "wait-until NAME OP VALUE [within DURATION]";
    if (std::string error = ExpectCount(args, 3, 5, usage); !error.empty()) {
        return error;
    }
    // Three words, or five with "within" fourth. Four words, or a fifth word with no "within"
    // before it, are refused.
    if (args.size() == 4 || (args.size() == 5 && args[3] != "within")) {
        return std::string("usage: ") + usage;
    }
    if (std::string error = ParseCheckInto(command, args, tables); !error.empty()) {
        return error;
    }
    // Without "within", the default limit's text takes the same path as a written one, so
    // command.text holds a duration either way.
    return ParseDurationInto(command, args.size() == 5 ? args[4] : DefaultWaitUntilLimitText, tables);
}

std::string ParseSnapshot(Command &command, const Words &args, Tables &tables)
{
    if (std::string error = ExpectCount(args, 1, 1, "snapshot FILE.pbm|FILE.png"); !error.empty()) {
        return error;
    }
    if (!IsSnapshotPath(std::string(args[0]))) {
        return "a snapshot is a .pbm or a .png file, not " + Quoted(args[0]);
    }
    command.text = tables.Text(args[0]);
    return {};
}

std::string ParseState(Command &command, const Words &args, Tables &tables)
{
    if (std::string error = ExpectCount(args, 0, 1, "state [FILE]"); !error.empty()) {
        return error;
    }
    // With no file, the text is index 0, the empty text.
    command.text = args.empty() ? 0 : tables.Text(args[0]);
    return {};
}

// The caption is the rest of the line as written, blanks inside it kept: the
// words are views into the line, so it runs from the first to the end of the
// last. An empty `say` clears the caption.
std::string ParseSay(Command &command, const Words &args, Tables &tables)
{
    if (!args.empty()) {
        // Spanning from the first word's start to the last word's end keeps the inner blanks. "say
        // hi   there # x" gives "hi   there"; the '#' part was already cut by SplitWords.
        const char *end = args.back().data() + args.back().size();
        command.text = tables.Text(std::string_view(args.front().data(), static_cast<size_t>(end - args.front().data())));
    }
    return {};
}

std::string ParseExpectLcd(Command &command, const Words &args, Tables &tables)
{
    if (std::string error = ExpectCount(args, 1, 1, "expect-lcd FILE.pbm"); !error.empty()) {
        return error;
    }
    // The picture is read here, while the scenario is parsed. Its index goes in detail, and the
    // path goes in text for messages.
    if (std::string error = tables.AddGolden(std::string(args[0]), command.detail); !error.empty()) {
        return error;
    }
    command.text = tables.Text(args[0]);
    return {};
}

// `trace off` ends the trace; a file called "off" is written ./off.
std::string ParseTrace(Command &command, const Words &args, Tables &tables)
{
    if (std::string error = ExpectCount(args, 1, 1, "trace FILE|off"); !error.empty()) {
        return error;
    }
    // "off" maps to index 0, the empty text, which the runner treats as ending the trace.
    command.text = args[0] == "off" ? 0 : tables.Text(args[0]);
    return {};
}

// Each command word with its kind and parser. ParseScenario matches a line's first word exactly,
// and ScenarioCommandNames lists them in this order.
constexpr struct {
    std::string_view word;
    CommandKind kind;
    Parser parse;
} Syntax[] = {
    {"on", CommandKind::On, ParseNothing},
    {"off", CommandKind::Off, ParseNothing},
    {"press", CommandKind::Press, ParsePress},
    {"slider", CommandKind::Slider, ParseSlider},
    {"tick", CommandKind::Tick, ParseTick},
    {"pass", CommandKind::Pass, ParsePass},
    {"wait", CommandKind::Wait, ParseWait},
    {"wait-until", CommandKind::WaitUntil, ParseWaitUntil},
    {"close", CommandKind::Close, ParseNothing},
    {"snapshot", CommandKind::Snapshot, ParseSnapshot},
    {"state", CommandKind::State, ParseState},
    {"expect", CommandKind::Expect, ParseExpect},
    {"expect-lcd", CommandKind::ExpectLcd, ParseExpectLcd},
    {"say", CommandKind::Say, ParseSay},
    {"trace", CommandKind::Trace, ParseTrace},
};

// A scenario is text: a control character other than tab, carriage return
// and line feed means some other kind of file was given. Returns the line of
// the first one.
std::optional<uint64_t> FirstLineThatIsNotText(std::string_view text)
{
    // Lines count from 1, and each '\n' moves to the next.
    uint64_t line = 1;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            ++line;
        } else if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads the field now, so the same check can fail at one instant and hold later, as wait-until
// needs.
bool Check::Holds() const
{
    const FieldValue actual = field.Read();
    if (field.field->kind == FieldKind::Screen || field.field->kind == FieldKind::Lamp) {
        // ParseCheck allowed screens and lamps only == or !=. So the result is whether the texts
        // match, inverted for !=.
        return (actual.text == expected.text) == (comparison == Comparison::Equal);
    }
    switch (comparison) {
    case Comparison::Equal:
        return actual.number == expected.number;
    case Comparison::NotEqual:
        return actual.number != expected.number;
    case Comparison::Less:
        return actual.number < expected.number;
    case Comparison::LessOrEqual:
        return actual.number <= expected.number;
    case Comparison::Greater:
        return actual.number > expected.number;
    case Comparison::GreaterOrEqual:
        return actual.number >= expected.number;
    }
    return false;
}

// Commands that name a file return it. Any other command, and `trace off` with its index 0, get
// texts.front().
const std::string &Scenario::Path(const Command &command) const
{
    switch (command.kind) {
    case CommandKind::Snapshot:
    case CommandKind::State:
    case CommandKind::ExpectLcd:
    case CommandKind::Trace:
        return Text(command);
    default:
        return texts.front();
    }
}

// An empty view if the command's click is not among Keys.
std::string_view KeyWord(const Command &command)
{
    for (const Named<void (*)()> &key : Keys) {
        if (key.value == command.click) {
            return key.word;
        }
    }
    return {};
}

std::optional<uint64_t> ParseDuration(std::string_view text, DurationFault *fault)
{
    // `fault` may be null when the caller does not need the reason.
    const auto refuse = [fault](DurationFault why) {
        if (fault != nullptr) {
            *fault = why;
        }
        return std::optional<uint64_t>();
    };
    const size_t unitStart = text.find_first_not_of("0123456789");
    // 0 means no digits, as in "ms", and npos means no unit, as in "100". Both are malformed.
    // "1.5s" fails later, because ".5s" is not a unit.
    if (unitStart == 0 || unitStart == std::string_view::npos) {
        return refuse(DurationFault::Malformed);
    }
    const auto unit = Find(DurationUnits, text.substr(unitStart));
    if (!unit) {
        return refuse(DurationFault::Malformed);
    }
    // Digits alone fail to read only when too many for 64 bits.
    const auto count = ParseNumber<uint64_t>(text.substr(0, unitStart));
    // Checking count against ceiling / unit before multiplying means the product cannot overflow.
    // For example, "3h" gives 3 × 3'600'000 = 10'800'000 ms.
    if (!count || *count > VirtualTimeCeiling / *unit) {
        return refuse(DurationFault::TooLong);
    }
    return *count * *unit;
}

// The command words joined by single spaces, in Syntax order.
std::string ScenarioCommandNames()
{
    std::string names;
    for (const auto &entry : Syntax) {
        names += (names.empty() ? "" : " ") + std::string(entry.word);
    }
    return names;
}

ParsedScenario ParseScenario(std::string_view text, const std::string &name, uint64_t passTime)
{
    ParsedScenario result;
    result.scenario.name = name;
    // A file that is not text yields one message and no commands.
    if (const auto line = FirstLineThatIsNotText(text)) {
        // Anything more would be noise about a file that was never a scenario.
        result.errors.push_back(name + ":" + std::to_string(*line) + ": not a text file");
        return result;
    }
    // Every bad line is counted, but a file of them is not repeated in full.
    uint64_t unshown = 0;
    // The first MostErrorsShown messages are kept. The rest are only counted and summed up in one
    // closing message.
    const auto report = [&](std::string message) {
        if (result.errors.size() < MostErrorsShown) {
            result.errors.push_back(std::move(message));
        } else {
            ++unshown;
        }
    };
    Tables tables(result.scenario);
    TimeBudget budget(passTime);
    bool overBudget = false;
    uint64_t lineNumber = 0;
    while (!text.empty()) {
        // A last line with no '\n' gets npos, which is clamped to the size. Clamping end + 1 as
        // well empties the text, so a trailing newline adds no extra line.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        // Blank and comment-only lines are numbered too, so numbers match the file as an editor
        // shows it.
        const std::string where = name + ":" + std::to_string(lineNumber) + ": ";
        const Words words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        const auto syntax = std::find_if(std::begin(Syntax), std::end(Syntax),
                                         [&words](const auto &entry) { return entry.word == words[0]; });
        if (syntax == std::end(Syntax)) {
            report(where + "unknown command " + Quoted(words[0]));
            continue;
        }
        Command command;
        command.kind = syntax->kind;
        command.line = lineNumber;
        // The parser sees only the words after the command's name.
        const std::string error = syntax->parse(command, Words(words.begin() + 1, words.end()), tables);
        if (!error.empty()) {
            report(where + error);
            continue;
        }
        // Only the first line past the ceiling is named: every later one is too.
        if (!overBudget && !budget.Take(command)) {
            // The refused command is left out. Later lines are no longer measured, so they are
            // kept without a message.
            overBudget = true;
            report(where + TooLong("the scenario up to here"));
            continue;
        }
        result.scenario.commands.push_back(std::move(command));
    }
    if (unshown > 0) {
        result.errors.push_back(name + ": " + std::to_string(unshown) + " more lines cannot run");
    }
    return result;
}

// "-" stands for standard input.
std::string ScenarioName(const std::string &path) { return path == "-" ? "<stdin>" : path; }

bool ReadScenarioFile(const std::string &path, std::istream &in, std::string &text, std::string &error)
{
    // For "-", all of `in` is read; otherwise the named file. Either error is prefixed with the
    // name messages use.
    const bool read = path == "-" ? ReadAll(*in.rdbuf(), text, error) : ReadWholeFile(path, text, error);
    if (!read) {
        error = ScenarioName(path) + ": " + error;
    }
    return read;
}
