#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/lcd_gif.h"
#include "host/safe_file.h"

// What qvx7-run records as a run goes: the trace of the readings (--trace, or
// the scenario's `trace FILE` up to `trace off`) and the LCD as an animated
// GIF (--lcd-gif).
//
// The trace has a row at each ON, at the instant the instrument switches on,
// and then one every interval while it is on; a trace started while it is on
// begins with a row at once. A row holds the state as a `state` dump at the
// same virtual instant would show it. Each row is written as it falls due, so
// a run stopped half-way leaves the rows so far.
//
// The GIF starts with the run, from the blank LCD, takes every picture the
// instrument presents, and is written whole once the scenario has ended.
//
// Each step returns what went wrong, or an empty text; a failed trace is
// closed and records nothing more.
class RunRecordings {
public:
    RunRecordings() = default;
    RunRecordings(const RunRecordings &) = delete;
    RunRecordings &operator=(const RunRecordings &) = delete;

    // A trace into `path` from `now`, a row every `interval` milliseconds;
    // `name` is how messages call the file. Ends a trace already running.
    std::string StartTrace(const std::string &path, const std::string &name, uint64_t interval, uint64_t now,
                           bool instrumentOn);
    std::string StopTrace();

    // The GIF, written into `path` once the run has ended. The file is
    // opened here, so that a path that cannot be written stops the run
    // before it starts.
    std::string StartGif(const std::string &path, const std::string &name, int scale);

    // ON is on its way: the next event processing is the first of the new
    // power cycle.
    void SwitchingOn() { switchingOn_ = true; }

    // An event processing, before the clock moves on from `now`: the LCD
    // holds what the pass or the splash frame just presented.
    std::string Presented(uint64_t now, LcdFrameView lcd);

    // After the clock has moved to `now`: the rows due before it, made
    // before the inputs of this processing arrive, and then the row due at
    // `now`, after them, as the script sees it.
    std::string RowsBefore(uint64_t now);
    std::string RowsAt(uint64_t now);

    // The scenario has ended at `end`: the GIF is written, and nothing is
    // recorded after it. (The trace is closed by StopTrace.)
    std::string Finish(uint64_t end);

private:
    std::string WriteRows(uint64_t until);

    struct Trace {
        SafeFile file;
        std::string name;
        uint64_t interval = 0;
        std::optional<uint64_t> next;  // the next row's instant; none while off
    };
    std::unique_ptr<Trace> trace_;

    std::unique_ptr<LcdGif> gif_;
    SafeFile gifFile_;
    std::string gifName_;

    bool switchingOn_ = false;
    bool finished_ = false;
};
