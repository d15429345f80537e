#pragma once

#include <optional>

#include <QCommandLineParser>
#include <QStringList>

// qvx7-sim's own options, beside the ones Qt takes itself (-platform,
// -style, -display and the rest). Each option is one line in
// AddWindowOptions; the program reads it from the parser.

// The exit status of a command line the program cannot follow.
constexpr int ExitBadCommandLine = 2;

void AddWindowOptions(QCommandLineParser &parser);

// --help and --version, answered on standard output before the application
// connects to a display, so that they work without one. Returns the exit
// status when the program is to end at once.
std::optional<int> AnswerWithoutDisplay(int argc, char **argv);

// Once Qt has taken its own options from `arguments`: parses the rest into
// `parser`. A wrong argument is reported on standard error, and false returned.
bool ParseWindowOptions(QCommandLineParser &parser, const QStringList &arguments);
