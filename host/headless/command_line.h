#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include <CLI/CLI.hpp>

// qvx7-run's command line. An option's value may be a secret (the service
// code) or a mistyped one, so no message repeats the value of any argument:
// messages name the option, or the argument's position. Only the scenario file
// is named as given, as every message about its lines does.

// Parses the command line with `app`, whose options are set up. Returns
// nothing when the run is to go on; otherwise the exit status to end with: 0
// once --help (or any other request CLI11 answers) has been written on `out`,
// 2 after a message on `errors`. Messages of CLI11 that could quote a value
// are replaced: options that take a value are best read as text and checked
// by the program (as DurationOption does), whose messages say what is wrong.
std::optional<int> ParseCommandLine(CLI::App &app, int argc, const char *const *argv, std::ostream &out,
                                    std::ostream &errors);

// A duration option's value, above zero and within the virtual time ceiling
// (host/headless/scenario.h); otherwise nothing, after a message on `errors`
// naming `option` and what is wrong.
std::optional<uint64_t> DurationOption(std::string_view text, std::string_view option, std::ostream &errors);
