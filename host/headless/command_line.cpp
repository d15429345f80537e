#include "host/headless/command_line.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/output.h"
#include "host/headless/runner.h"
#include "host/headless/scenario.h"

namespace {

constexpr std::string_view MoreHelp = "Run with --help for more information.\n";

bool Contains(const std::vector<std::string> &words, const std::string &word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// CLI11's messages that name options and counts only; any other may quote a
// value ("Could not convert: --scale = 4711").
std::string MessageOf(const CLI::ParseError &error)
{
    if (dynamic_cast<const CLI::RequiredError *>(&error) != nullptr ||
        dynamic_cast<const CLI::ArgumentMismatch *>(&error) != nullptr ||
        dynamic_cast<const CLI::RequiresError *>(&error) != nullptr ||
        dynamic_cast<const CLI::ExcludesError *>(&error) != nullptr) {
        return error.what();
    }
    return "an option's value is not of the kind the option takes";
}

// The positions (1 for the first argument) of the arguments the parse left
// over. CLI11 gives them back by their text, which may also be that of an
// argument it took (`--service-code 4711 x.scn 4711`); so each candidate is
// replaced in turn by a marker of the same kind, option or not, and the
// command line parsed again: the marker left over is the argument's place.
std::vector<size_t> LeftOverPositions(CLI::App &app, const std::vector<std::string> &args)
{
    const std::vector<std::string> leftOver = app.remaining();
    std::string marker = "\x01";
    while (Contains(args, marker) || Contains(args, "--" + marker)) {
        marker += '\x01';
    }
    std::vector<size_t> positions;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!Contains(leftOver, args[i])) {
            continue;
        }
        const std::string stand = args[i].starts_with('-') ? "--" + marker : marker;
        std::vector<std::string> marked(args.rbegin(), args.rend());  // CLI11 takes them last first
        marked[args.size() - 1 - i] = stand;
        try {
            app.parse(marked);
        } catch (const CLI::ParseError &) {
            // What is left over is known all the same.
        }
        if (Contains(app.remaining(), stand)) {
            positions.push_back(i + 1);
        }
    }
    return positions;
}

std::string LeftOverMessage(const std::vector<size_t> &positions, size_t count)
{
    std::string which;
    if (positions.size() != count) {
        which = std::to_string(count) + (count == 1 ? " argument was" : " arguments were");
    } else {
        which = positions.size() == 1 ? "argument " : "arguments ";
        for (size_t i = 0; i < positions.size(); ++i) {
            which += (i == 0 ? "" : i + 1 == positions.size() ? " and " : ", ") + std::to_string(positions[i]);
        }
        which += positions.size() == 1 ? " was" : " were";
    }
    return which + " not expected: an unknown option, or more than one scenario";
}

}  // namespace

std::optional<int> ParseCommandLine(CLI::App &app, int argc, const char *const *argv, std::ostream &out,
                                    std::ostream &errors)
{
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success &request) {
        std::ostringstream text;
        app.exit(request, text, text);
        std::string reason;
        if (!Print(out, text.str(), reason)) {
            std::string ignored;
            Print(errors, "qvx7-run: " + CannotWrite("standard output", reason) + "\n", ignored);
            return ExitCannotRun;
        }
        return ExitHeld;
    } catch (const CLI::ParseError &error) {
        errors << "qvx7-run: " << MessageOf(error) << "\n" << MoreHelp;
        return ExitCannotRun;
    }
    if (app.remaining_size() > 0) {
        const size_t count = app.remaining_size();
        const std::vector<std::string> args(argv + 1, argv + argc);
        errors << "qvx7-run: " << LeftOverMessage(LeftOverPositions(app, args), count) << "\n" << MoreHelp;
        return ExitCannotRun;
    }
    return std::nullopt;
}

std::optional<uint64_t> DurationOption(std::string_view text, std::string_view option, std::ostream &errors)
{
    DurationFault fault{};
    const std::optional<uint64_t> duration = ParseDuration(text, &fault);
    if (duration && *duration > 0) {
        return duration;
    }
    errors << "qvx7-run: " << option;
    if (!duration && fault == DurationFault::TooLong) {
        errors << " is longer than " << VirtualTimeCeilingText << " of virtual time, the most a run may last\n";
    } else {
        errors << " is not a duration above zero: " << DurationAdvice << "\n";
    }
    return std::nullopt;
}
