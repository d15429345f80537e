/*
 * Parses qvx7-sim's command line in two passes. AnswerWithoutDisplay runs on the raw argv before
 * any application object exists and acts only on --help and --version. ParseWindowOptions runs
 * later, on the arguments Qt has left, and rejects anything it does not know. Both passes build
 * their option set through AddWindowOptions, so the help text and the real parser describe the
 * same options.
 */
#include "host/qt/command_line.h"

#include <cstdio>

#include "host/service_code.h"
#include "host/version.h"

namespace {

constexpr const char *Program = "qvx7-sim";

// What --help adds after the window's own options.
constexpr const char *QtOptionsAndEnvironment = R"(
Qt's own options work as in any Qt program, among them:
  -platform NAME   the window system: xcb, wayland, offscreen
  -display NAME    the X display to open (with xcb)
  -style NAME      the widget style: Fusion, Windows

Environment:
  %s  the Hobbs meter's service override code, four digits
)";

}  // namespace

void AddWindowOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription("The QVX-7T engine instrument in a window, with its front panel: "
                                     "switch it on with ON.");
    // Qt's options are single words after one dash, as -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The h and v short names make -h and -v work. "play" takes a value, shown as FILE in the
    // help.
    parser.addOptions({
        {{"h", "help"}, "Shows this help and exits."},
        {{"v", "version"}, "Shows the version and exits."},
        {"play",
         "Opens the window and plays FILE, a qvx7-run scenario, on its controls from the start (- reads standard "
         "input); its paths are relative to the working directory.",
         "FILE"},
    });
}

std::optional<int> AnswerWithoutDisplay(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    AddWindowOptions(parser);
    // Qt's own options are unknown here; they are checked once Qt has taken them.
    parser.parse(arguments);
    if (parser.isSet("help")) {
        QString help = parser.helpText();
        // The placeholder in the help text is replaced by the fixed program name before printing.
        help.replace("<executable_name>", Program);
        std::fputs(help.toLocal8Bit().constData(), stdout);
        // The environment text has a single %s, which is filled with the variable's name.
        std::printf(QtOptionsAndEnvironment, ServiceCodeVariable);
        return 0;
    }
    if (parser.isSet("version")) {
        std::printf("%s %s\n", Program, ProgramVersion);
        return 0;
    }
    return std::nullopt;
}

bool ParseWindowOptions(QCommandLineParser &parser, const QStringList &arguments)
{
    AddWindowOptions(parser);
    QString error;
    // A parse error, such as an unknown option or --play without FILE, is reported in preference
    // to stray positional arguments.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        error = "no file or other argument is taken, only options.";
    }
    if (!error.isEmpty()) {
        // Every error ends with a hint to run --help.
        std::fprintf(stderr, "%s: %s\nTry %s --help.\n", Program, error.toLocal8Bit().constData(), Program);
        return false;
    }
    return true;
}
