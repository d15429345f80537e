#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "host/headless/run_recordings.h"
#include "host/headless/scenario.h"

enum ExitStatus : int {
    ExitHeld = 0,       // every expectation held
    ExitFailed = 1,     // an expectation failed
    ExitCannotRun = 2,  // the scenario could not run, or not to its end
};

// How qvx7-run's command line asks a scenario to run.
struct RunOptions {
    uint64_t passTime = DefaultPassTime;  // virtual milliseconds of one pass or splash frame
    bool verbose = false;   // print each caption (`say`) with its virtual time
    // What the run records (host/headless/run_recordings.h); empty paths for none.
    std::string tracePath;
    uint64_t traceInterval = 100;  // virtual milliseconds between trace rows
    std::string gifPath;
    int gifScale = 2;
};

// Runs a checked scenario against the instrument, from program start, in
// virtual time.
//
// While the instrument is off the script runs at the top level: an input acts
// at once, as the window handles it at once, and `wait` lets the timers tick.
// ON runs the power cycle, which only returns after OFF, so from then on the
// script goes on from inside the instrument's event processing: every call of
// ProcessPendingMessages (after a splash frame or a loop pass) costs one pass
// time of virtual time, runs the timer ticks that have fallen due, delivers
// the inputs the script made since the last call, and then lets the script
// continue until a command needs passes or time. So an input made while the
// instrument is on reaches it only at the next event processing, exactly as
// in the window.
class Runner {
public:
    Runner(const Scenario &scenario, const RunOptions &options, std::ostream &out, std::ostream &errors);

    ExitStatus Run();

private:
    enum class Context { Off, InsideLoop };

    // A command that lets passes or time go by.
    struct Waiting {
        enum class Kind { None, Passes, Time, Check } kind = Kind::None;
        uint64_t passesLeft = 0;
        uint64_t until = 0;  // the instant to reach, or the check's deadline
        const Command *command = nullptr;
    };

    void ContinueScript(Context context);
    void Start(const Command &command, Context context);
    bool WaitIsOverAfterPass();
    void FinishWaitWhileOff();
    void ProcessMessages();
    bool LoopEndsAfterThisPass() const;
    void Post(const Command &command, Context context);
    void Deliver(const Command &command);

    void Say(const Command &command);
    // Writes on standard output; a failed write ends the run (exit status 2).
    void WriteOut(const Command &command, std::string_view text);
    void Fail(const Command &command, ExitStatus status, const std::string &message);
    void FailWaitUntil();
    void StartRecordings();
    void StartTrace(const Command &command);
    void TraceProblem(const std::string &problem);
    void FinishRecordings();
    void CannotRun(const std::string &problem);

    const Scenario &scenario_;
    const RunOptions options_;
    std::ostream &out_;
    std::ostream &errors_;

    size_t next_ = 0;  // the next command to start
    Waiting waiting_;
    std::vector<const Command *> queue_;  // inputs made since the last event processing
    bool restartDelivered_ = false;        // ON reached the running instrument at this processing
    bool stopping_ = false;
    ExitStatus status_ = ExitHeld;

    RunRecordings recordings_;
    const Command *traceCommand_ = nullptr;  // the `trace` command of the trace running; none for --trace
    bool recordingsFinished_ = false;
};
