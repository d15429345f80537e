/*
 * Registers the four recording options as plain strings, then turns them into RunOptions fields.
 * Taking the values as text keeps CLI11 from quoting them in its messages; ApplyRecordingOptions
 * checks the interval with DurationOption and the scale with from_chars, and writes into options
 * only once both have passed.
 */
#include "host/headless/recording_options.h"

#include <charconv>

#include "host/headless/command_line.h"
#include "host/lcd_gif.h"

void AddRecordingOptions(CLI::App &app, RecordingArguments &arguments)
{
    app.add_option("--trace", arguments.trace,
                   "write the readings as CSV: a row at each ON and one every --trace-every while the instrument is on");
    app.add_option("--trace-every", arguments.traceEvery, "virtual time between two trace rows, as --pass-time")
        ->capture_default_str();
    app.add_option("--lcd-gif", arguments.gif,
                   "write the LCD as an animated GIF: every picture it showed, for as long as it showed it");
    app.add_option("--gif-scale", arguments.gifScale, "pixels of the GIF per display pixel, 1 to 8")
        ->capture_default_str();
}

bool ApplyRecordingOptions(const RecordingArguments &arguments, RunOptions &options, std::ostream &errors)
{
    const std::optional<uint64_t> interval = DurationOption(arguments.traceEvery, "--trace-every", errors);
    if (!interval) {
        return false;
    }
    const std::string &scaleText = arguments.gifScale;
    int scale = 0;
    const auto [end, ec] = std::from_chars(scaleText.data(), scaleText.data() + scaleText.size(), scale);
    // The end check refuses trailing text: "3px" parses 3 but stops at 'p'. A leading sign or
    // space fails the parse itself.
    if (ec != std::errc{} || end != scaleText.data() + scaleText.size() || scale < 1 || scale > LcdGif::MaximumScale) {
        errors << "qvx7-run: --gif-scale is not a whole number from 1 to " << LcdGif::MaximumScale << "\n";
        return false;
    }
    // Nothing is written to options before this point, so a failed check leaves them as they were.
    options.tracePath = arguments.trace;
    options.traceInterval = *interval;
    options.gifPath = arguments.gif;
    options.gifScale = scale;
    return true;
}
