#pragma once

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "host/headless/runner.h"

// qvx7-run's options for what a run records: --trace FILE with
// --trace-every DURATION, and --lcd-gif FILE with --gif-scale N.
struct RecordingArguments {
    std::string trace;
    std::string traceEvery = "100ms";
    std::string gif;
    std::string gifScale = "2";
};

void AddRecordingOptions(CLI::App &app, RecordingArguments &arguments);

// Checks the arguments into `options`. On failure says why on `errors`,
// without repeating the argument, and returns false.
bool ApplyRecordingOptions(const RecordingArguments &arguments, RunOptions &options, std::ostream &errors);
