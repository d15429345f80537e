/*
 * Keeps a run's optional CSV trace and LCD GIF. The trace holds the virtual instant of its next
 * row; WriteRows writes every row due before a bound and steps by the interval. Presented feeds
 * each frame to the GIF and, when switchingOn_ is set, starts rows at that frame's instant. Finish
 * closes the GIF and stops all further rows and frames; a failed trace write drops the trace after
 * returning its message.
 */
#include "host/headless/run_recordings.h"

#include "host/trace.h"

namespace {

// An instant a duration later; one too far to reach is the last there is.
uint64_t Later(uint64_t instant, uint64_t duration)
{
    // Instant UINT64_MAX-5 plus 10 gives UINT64_MAX instead of wrapping to 4; once next sticks
    // there, WriteRows' loop ends.
    return instant > UINT64_MAX - duration ? UINT64_MAX : instant + duration;
}

}  // namespace

std::string RunRecordings::StartTrace(const std::string &path, const std::string &name, uint64_t interval,
                                      uint64_t now, bool instrumentOn)
{
    // A trace already open is closed first, and its failure aborts the new one.
    if (std::string error = StopTrace(); !error.empty()) {
        return error;
    }
    auto trace = std::make_unique<Trace>();
    trace->name = name;
    trace->interval = interval;
    std::string error;
    std::string first = TraceHeader();
    // While the instrument is off, next stays empty and no rows follow until Presented starts
    // them; when on, now 500 with interval 100 writes a row at 500 and sets next to 600.
    if (instrumentOn) {
        first += TraceRow(now);
        trace->next = Later(now, interval);
    }
    // In place once the first lines are: from then on the rows go straight
    // into the file.
    if (!trace->file.Open(path, error) || !trace->file.Write(first, error) || !trace->file.PutInPlace(error)) {
        return "cannot write " + name + ": " + error;
    }
    trace_ = std::move(trace);
    return {};
}

std::string RunRecordings::StopTrace()
{
    if (!trace_) {
        return {};
    }
    std::string error;
    const bool closed = trace_->file.Close(error);
    // The name is copied before reset destroys the trace that holds it.
    const std::string name = trace_->name;
    trace_.reset();
    return closed ? std::string() : "cannot write " + name + ": " + error;
}

std::string RunRecordings::StartGif(const std::string &path, const std::string &name, int scale)
{
    if (std::string error; !gifFile_.Open(path, error)) {
        return "cannot write " + name + ": " + error;
    }
    gif_ = std::make_unique<LcdGif>(scale, LcdFrame{}, 0);
    gifName_ = name;
    return {};
}

std::string RunRecordings::Presented(uint64_t now, LcdFrameView lcd)
{
    if (finished_) {
        return {};
    }
    if (gif_) {
        gif_->Show(lcd, now);
    }
    if (!switchingOn_) {
        return {};
    }
    switchingOn_ = false;
    if (!trace_) {
        return {};
    }
    // With now 2000, WriteRows(2001) writes the row at 2000 and moves next one interval on.
    trace_->next = now;
    return WriteRows(Later(now, 1));
}

std::string RunRecordings::RowsBefore(uint64_t now)
{
    // Rows strictly before now: with next at 300, RowsBefore(300) writes none, while RowsAt(300)
    // writes the row at 300.
    return WriteRows(now);
}

std::string RunRecordings::RowsAt(uint64_t now)
{
    return WriteRows(Later(now, 1));
}

std::string RunRecordings::Finish(uint64_t end)
{
    if (finished_) {
        return {};
    }
    finished_ = true;
    if (!gif_) {
        return {};
    }
    std::string error;
    const std::optional<std::string> bytes = gif_->Finish(end, error);
    gif_.reset();
    if (!bytes || !gifFile_.Write(*bytes, error) || !gifFile_.Close(error)) {
        return "cannot write " + gifName_ + ": " + error;
    }
    return {};
}

// Every row due before `until`.
std::string RunRecordings::WriteRows(uint64_t until)
{
    // No next instant means the instrument has not been on since the trace started.
    if (finished_ || !trace_ || !trace_->next) {
        return {};
    }
    std::string rows;
    uint64_t &next = *trace_->next;
    while (next < until) {
        rows += TraceRow(next);
        next = Later(next, trace_->interval);
    }
    // The rows go out in one write; on failure the trace is dropped, so the error is reported once
    // and later calls write nothing.
    if (std::string error; !rows.empty() && !trace_->file.Write(rows, error)) {
        const std::string message = "cannot write " + trace_->name + ": " + error;
        trace_.reset();
        return message;
    }
    return {};
}
