// qvx7-run as a whole, through RunProgram: its command line (the pass time and
// the service code, given as option or variable, well formed or not, the
// captions, the trace and the GIF with their intervals and scales, and an
// argument too many), the scenario from a file or from standard input, and
// the run. Whatever it is given, it ends in exit status 0, 1 or 2, with a
// message whenever it is not 0; writes no file but those the scenario names;
// says nothing of its own but its fixed messages, which name options and
// positions, never an argument's value; and a configured service code appears
// in no output at all: not on standard output or error, nor in any file.
//
// The input: two bytes of choices, then the pass time, the option's service
// code, the variable's, the extra argument, the trace's interval and the
// GIF's scale, each ended by a zero byte; the rest is the scenario.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "host/headless/program.h"
#include "host/headless/scenario.h"
#include "host/service_code.h"

namespace {

// Less than the scenario fuzzer allows: its runs go deep into the
// instrument, this one's come at its edges, many times more often.
constexpr uint64_t WorkLimit = 20'000;
constexpr const char *ScenarioFile = "fuzz.scn";

enum Choice : uint8_t {
    FromStandardInput = 1 << 0,
    GivePassTime = 1 << 1,
    GiveServiceCode = 1 << 2,
    SetVariable = 1 << 3,
    GiveExtra = 1 << 4,
    JoinedOptions = 1 << 5,  // --name=value
    ExtraFirst = 1 << 6,
    LeaveOutFile = 1 << 7,
};

// What the run records, from the second byte.
enum Recording : uint8_t {
    Verbose = 1 << 0,
    Trace = 1 << 1,
    GiveTraceEvery = 1 << 2,
    Gif = 1 << 3,
    GiveGifScale = 1 << 4,
};

// Where the trace and the GIF go: files the fuzzer names, in its folder.
constexpr const char *TraceFile = "trace.csv";
constexpr const char *GifFile = "lcd.gif";

// An extra argument that begins as one of the options would change the run's
// options behind the limit on its work; any other stays unknown.
constexpr std::string_view OptionNames[] = {"--pass-time", "--service-code", "--verbose",
                                            "--trace",     "--lcd-gif",      "--gif-scale"};

struct Input {
    uint8_t choices = 0;
    uint8_t recording = 0;
    std::string passTime;
    std::string code;
    std::string variable;
    std::string extra;
    std::string traceEvery;
    std::string gifScale;
    std::string scenario;
};

Input Decode(const uint8_t *data, size_t size)
{
    Input input;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    for (uint8_t *byte : {&input.choices, &input.recording}) {
        if (!rest.empty()) {
            *byte = static_cast<uint8_t>(rest.front());
            rest.remove_prefix(1);
        }
    }
    for (std::string *field : {&input.passTime, &input.code, &input.variable, &input.extra, &input.traceEvery,
                               &input.gifScale}) {
        const size_t end = std::min(rest.find('\0'), rest.size());
        *field = std::string(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    input.scenario = std::string(rest);
    return input;
}

// The extra argument as given. One that begins as an option would change the
// run's options behind the limit on its work, and one that would be taken
// for the scenario must name none but the fuzzer's folder's files.
std::string Extra(const Input &input)
{
    std::string extra = input.extra;
    const auto isOption = [&extra](std::string_view name) { return extra.starts_with(name); };
    if (std::any_of(std::begin(OptionNames), std::end(OptionNames), isOption) || !StaysInside(extra)) {
        extra.insert(0, "x");
    }
    return extra;
}

// How the run names its scenario: the file the fuzzer wrote, or the extra
// argument when the command line leaves out the file and the extra stands in
// for it; qvx7-run names it as given.
std::string ScenarioNamed(const Input &input)
{
    const bool extraIsTheFile = (input.choices & LeaveOutFile) && (input.choices & GiveExtra);
    return extraIsTheFile ? Extra(input) : std::string(ScenarioFile);
}

std::vector<std::string> Arguments(const Input &input)
{
    std::vector<std::string> args;
    const auto option = [&](const char *name, const std::string &value) {
        if (input.choices & JoinedOptions) {
            args.push_back(std::string(name) + "=" + value);
        } else {
            args.insert(args.end(), {name, value});
        }
    };
    const std::string extra = Extra(input);
    if ((input.choices & GiveExtra) && (input.choices & ExtraFirst)) {
        args.push_back(extra);
    }
    if (input.choices & GivePassTime) {
        option("--pass-time", input.passTime);
    }
    if (input.choices & GiveServiceCode) {
        option("--service-code", input.code);
    }
    if (input.recording & Verbose) {
        args.push_back("--verbose");
    }
    if (input.recording & Trace) {
        option("--trace", TraceFile);
    }
    if (input.recording & GiveTraceEvery) {
        option("--trace-every", input.traceEvery);
    }
    if (input.recording & Gif) {
        option("--lcd-gif", GifFile);
    }
    if (input.recording & GiveGifScale) {
        option("--gif-scale", input.gifScale);
    }
    if (!(input.choices & LeaveOutFile)) {
        args.push_back(input.choices & FromStandardInput ? "-" : ScenarioFile);
    }
    if ((input.choices & GiveExtra) && !(input.choices & ExtraFirst)) {
        args.push_back(extra);
    }
    return args;
}

// The service code the run configures, as given, if any.
std::optional<std::string> ConfiguredCode(const Input &input)
{
    const std::string &text = input.choices & GiveServiceCode ? input.code : input.variable;
    const bool given = (input.choices & GiveServiceCode) || ((input.choices & SetVariable) && !text.empty());
    if (given && ParseServiceCode(text)) {
        return text;
    }
    return std::nullopt;
}

// Whether `text` holds `code` as a number of its own, not inside a longer one.
bool HoldsNumber(std::string_view text, std::string_view code)
{
    for (size_t at = text.find(code); at != std::string_view::npos; at = text.find(code, at + 1)) {
        const size_t end = at + code.size();
        const bool before = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const bool after = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
        if (!before && !after) {
            return true;
        }
    }
    return false;
}

// qvx7-run's own messages with their numbers (positions, counts) taken out:
// nothing in them comes from an argument.
// CLI11's own messages name an option that takes a value, and counts.
std::set<std::string> OwnMessagesOf()
{
    std::set<std::string> messages = {
        "qvx7-run: argument # was not expected: an unknown option, or more than one scenario",
        "qvx7-run: arguments # were not expected: an unknown option, or more than one scenario",
        "qvx7-run: # argument was not expected: an unknown option, or more than one scenario",
        "qvx7-run: # arguments were not expected: an unknown option, or more than one scenario",
        "qvx7-run: --service-code: the service code must be exactly four digits",
        "qvx7-run: QVX7_SERVICE_CODE: the service code must be exactly four digits",
        "qvx7-run: --gif-scale is not a whole number from # to #",
        "qvx7-run: FILE is required",
        "qvx7-run: FILE is empty: name a scenario file, or - for standard input",
        "qvx7-run: an option's value is not of the kind the option takes",
        "qvx7-run: out of memory",
        "Run with --help for more information.",
    };
    for (const char *duration : {"--pass-time", "--trace-every"}) {
        messages.insert({std::string("qvx7-run: ") + duration +
                             " is not a duration above zero: write a whole number and a unit, as #ms, #s, #min or #h",
                         std::string("qvx7-run: ") + duration +
                             " is longer than # years of virtual time, the most a run may last"});
    }
    for (const char *option :
         {"--pass-time", "--service-code", "--trace", "--trace-every", "--lcd-gif", "--gif-scale"}) {
        messages.insert({std::string("qvx7-run: ") + option + ": # required TEXT missing",
                         std::string("qvx7-run: ") + option + ": At Most # required but received #"});
    }
    return messages;
}

const std::set<std::string> OwnMessages = OwnMessagesOf();

// Every line of standard error is a message about a scenario line (named by
// the scenario) or one of qvx7-run's own; returns the first that is neither.
std::string ForeignLine(std::string errors, const std::string &scenario)
{
    static const std::regex number("(^|[^A-Za-z0-9_])[0-9]+");  // not the 7 of QVX7
    static const std::regex list("#(, #)*( and #)?");
    // A message about the scenario begins with its name as given, whatever
    // the name holds (a line end too); elsewhere the name is no part of it.
    const std::string_view shown = ScenarioFile;
    for (size_t at = scenario.empty() ? std::string::npos : errors.find(scenario); at != std::string::npos;
         at = errors.find(scenario, at)) {
        if (at == 0 || errors[at - 1] == '\n') {
            errors.replace(at, scenario.size(), shown);
            at += shown.size();
        } else {
            ++at;
        }
    }
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(std::string(ScenarioFile) + ":") || line.starts_with("<stdin>:")) {
            continue;
        }
        const std::string shape = std::regex_replace(std::regex_replace(line, number, "$1#"), list, "#");
        if (OwnMessages.count(shape) == 0) {
            return line;
        }
    }
    return {};
}

std::string Content(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

[[noreturn]] void Broken(const std::string &what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

ScratchFolder *Scratch = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Scratch = new ScratchFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Input input = Decode(data, size);

    // Run only what stays in the scratch folder and ends in a moment: checked
    // as the program will parse it, at its pass time.
    const uint64_t passTime = input.choices & GivePassTime ? ParseDuration(input.passTime).value_or(1) : 1;
    const ParsedScenario parsed = ParseScenario(input.scenario, ScenarioFile, std::max<uint64_t>(passTime, 1));
    // A trace writes a row each interval of the run's virtual time.
    const uint64_t traceEvery = input.recording & GiveTraceEvery ? ParseDuration(input.traceEvery).value_or(1) : 100;
    const uint64_t rows = input.recording & Trace ? VirtualDuration(parsed.scenario, passTime) /
                                                        std::max<uint64_t>(traceEvery, 1)
                                                  : 0;
    if (parsed.errors.empty() &&
        (!AllInside(parsed.scenario) || Work(parsed.scenario, passTime) + rows > WorkLimit)) {
        return -1;  // not worth keeping in the corpus
    }

    if (!(input.choices & FromStandardInput)) {
        std::ofstream(ScenarioFile, std::ios::binary) << input.scenario;
    }
    if (input.choices & SetVariable) {
        setenv(ServiceCodeVariable, input.variable.c_str(), 1);
    } else {
        unsetenv(ServiceCodeVariable);
    }
    const std::vector<std::string> args = Arguments(input);
    std::vector<const char *> argv{"qvx7-run"};
    for (const std::string &arg : args) {
        argv.push_back(arg.c_str());
    }
    std::istringstream in(input.scenario);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunProgram(static_cast<int>(argv.size()), argv.data(), in, out, errors);

    if (status < 0 || status > 2) {
        Broken("exit status " + std::to_string(status));
    }
    if (status != 0 && errors.str().empty()) {
        Broken("exit status " + std::to_string(status) + " without a message");
    }
    const std::string scenarioName = ScenarioNamed(input);
    if (const std::string line = ForeignLine(errors.str(), scenarioName); !line.empty()) {
        Broken("a message of its own that is none of qvx7-run's: " + line);
    }
    std::set<std::string> written = Scratch->Written();
    written.erase(ScenarioFile);
    std::set<std::string> named = parsed.errors.empty() ? NamedFiles(parsed.scenario) : std::set<std::string>{};
    named.insert({TraceFile, GifFile});
    for (const std::string &file : written) {
        if (named.count(file) == 0) {
            Broken("wrote " + file + ", which the scenario does not name");
        }
    }

    // A code with a leading zero is no number any output prints by itself;
    // one the scenario writes down may be repeated from there.
    const std::optional<std::string> code = ConfiguredCode(input);
    const bool namesCode = code && scenarioName.find(*code) != std::string::npos;
    if (code && code->front() == '0' && input.scenario.find(*code) == std::string::npos && !namesCode) {
        if (HoldsNumber(out.str(), *code) || HoldsNumber(errors.str(), *code)) {
            Broken("the service code is on standard output or error");
        }
        for (const std::string &file : written) {
            const bool picture = file.ends_with(".png") || file.ends_with(".gif");
            if (!picture && HoldsNumber(Content(file), *code)) {
                Broken("the service code is in " + file);
            }
        }
    }
    Scratch->Clear();
    return 0;
}
