#include "host/headless/runner.h"

#include <algorithm>
#include <cstdio>

#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/headless/headless_panel.h"
#include "host/headless/output.h"
#include "host/headless/scenario_outputs.h"
#include "host/powercycle.h"
#include "host/program_start.h"

namespace {

// A slider moved to where it already stands does not change, and the window
// sends no change event for it.
void MoveSlider(Slider slider, uint32_t position)
{
    HeadlessPanelState &panel = HeadlessPanel;
    switch (slider) {
    case Slider::Pressure:
        if (panel.trackBar1 != position) {
            panel.trackBar1 = position;
            TrackBar1Change(position);
        }
        break;
    case Slider::Rpm:
        panel.trackBar2 = position;  // read by SampleRpmSlider at the next pass
        break;
    case Slider::Temperature:
        if (panel.trackBar3 != position) {
            panel.trackBar3 = position;
            TrackBar3Change(position);
        }
        break;
    }
}

}  // namespace

Runner::Runner(const Scenario &scenario, const RunOptions &options, std::ostream &out, std::ostream &errors)
    : scenario_(scenario), options_(options), out_(out), errors_(errors)
{
}

ExitStatus Runner::Run()
{
    ResetToProgramStart();
    HeadlessPanel = HeadlessPanelState{};
    HeadlessPanel.processMessages = [this] { ProcessMessages(); };
    StartRecordings();
    ContinueScript(Context::Off);
    HeadlessPanel.processMessages = nullptr;

    if (!stopping_ && next_ < scenario_.commands.size()) {
        const size_t after = scenario_.commands.size() - next_ - 1;
        Fail(scenario_.commands[next_], ExitCannotRun,
             "the application has closed; this command" +
                 (after == 0 ? std::string() : " and the " + std::to_string(after) + " after it") + " cannot run");
    }
    return status_;
}

void Runner::ContinueScript(Context context)
{
    const std::deque<Command> &commands = scenario_.commands;
    while (!stopping_ && !HeadlessPanel.closed) {
        if (waiting_.kind != Waiting::Kind::None) {
            if (context == Context::InsideLoop) {
                if (!WaitIsOverAfterPass()) {
                    return;
                }
            } else {
                FinishWaitWhileOff();
            }
            waiting_ = {};
            continue;
        }
        if (next_ == commands.size()) {
            FinishRecordings();
            return;
        }
        // ON from the top level runs the whole power cycle inside Start, and
        // the script goes on from inside it; this loop resumes after OFF.
        Start(commands[next_++], context);
    }
}

void Runner::Start(const Command &command, Context context)
{
    const uint64_t end = HeadlessPanel.clock.Later(command.duration);
    switch (command.kind) {
    case CommandKind::On:
    case CommandKind::Off:
    case CommandKind::Press:
    case CommandKind::Slider:
    case CommandKind::Tick:
    case CommandKind::Close:
        Post(command, context);
        break;
    case CommandKind::Pass:
        // `pass N` lets N event processings happen: loop passes, or splash
        // frames while the splash plays. None happens while the instrument is
        // off, so a scenario asking for one there is wrong.
        if (context == Context::Off) {
            Fail(command, ExitCannotRun, NoPassWhileOff);
            break;
        }
        waiting_ = {Waiting::Kind::Passes, command.passes, 0, &command};
        break;
    case CommandKind::Wait:
        waiting_ = {Waiting::Kind::Time, 0, end, &command};
        break;
    case CommandKind::WaitUntil:
        if (!scenario_.CheckOf(command).Holds()) {
            waiting_ = {Waiting::Kind::Check, 0, end, &command};
        }
        break;
    case CommandKind::Snapshot:
        Fail(command, ExitCannotRun, TakeSnapshot(scenario_.Text(command), HeadlessPanel.lcd));
        break;
    case CommandKind::State:
        Fail(command, ExitCannotRun, WriteState(scenario_.Text(command), out_));
        break;
    case CommandKind::Expect:
        Fail(command, ExitFailed, CheckExpectation(scenario_.CheckOf(command)));
        break;
    case CommandKind::ExpectLcd:
        Fail(command, ExitFailed, CompareLcd(scenario_.Text(command), HeadlessPanel.lcd, scenario_.Golden(command)));
        break;
    case CommandKind::Say:
        Say(command);
        break;
    case CommandKind::Trace:
        StartTrace(command);
        break;
    }
}

bool Runner::WaitIsOverAfterPass()
{
    const uint64_t now = HeadlessPanel.clock.Now();
    switch (waiting_.kind) {
    case Waiting::Kind::None:
        break;
    case Waiting::Kind::Passes:
        return waiting_.passesLeft == 0;
    case Waiting::Kind::Time:
        return now >= waiting_.until;
    case Waiting::Kind::Check:
        if (scenario_.CheckOf(*waiting_.command).Holds()) {
            return true;
        }
        if (now >= waiting_.until) {
            FailWaitUntil();
            return true;
        }
        return false;
    }
    return true;
}

void Runner::FinishWaitWhileOff()
{
    VirtualClock &clock = HeadlessPanel.clock;
    switch (waiting_.kind) {
    case Waiting::Kind::None:
    case Waiting::Kind::Passes:
        // The loop has ended: no more passes will come.
        break;
    case Waiting::Kind::Time:
        clock.AdvanceTo(std::max(clock.Now(), waiting_.until));
        break;
    case Waiting::Kind::Check:
        // While off only the timers change anything, so the check is made
        // at each tick.
        while (!scenario_.CheckOf(*waiting_.command).Holds()) {
            if (clock.Now() >= waiting_.until) {
                FailWaitUntil();
                break;
            }
            clock.AdvanceTo(std::min(clock.NextTick(), waiting_.until));
        }
        break;
    }
}

void Runner::ProcessMessages()
{
    VirtualClock &clock = HeadlessPanel.clock;
    TraceProblem(recordings_.Presented(clock.Now(), HeadlessPanel.lcd));
    clock.AdvanceTo(clock.Later(options_.passTime));
    TraceProblem(recordings_.RowsBefore(clock.Now()));
    restartDelivered_ = false;
    for (const Command *command : queue_) {
        Deliver(*command);
    }
    queue_.clear();

    // At the end of the script, or after a failure, the instrument is switched
    // off; an OFF during the splash is lost, so it is pressed until it holds.
    if (stopping_ || (next_ == scenario_.commands.size() && waiting_.kind == Waiting::Kind::None)) {
        Button2Click();
        return;
    }
    TraceProblem(recordings_.RowsAt(clock.Now()));
    if (waiting_.kind == Waiting::Kind::Passes) {
        --waiting_.passesLeft;
    }
    // The script goes on once the loop has ended, where the instrument
    // already reads as off.
    if (LoopEndsAfterThisPass()) {
        return;
    }
    ContinueScript(Context::InsideLoop);
}

bool Runner::LoopEndsAfterThisPass() const
{
    // OFF ends the loop after the pass that saw it, unless the splash is
    // still playing (it forgets OFF) or an ON in the same processing restarts.
    return UiState.PowerOffRequested == 1 && !HeadlessPanel.splashFrame && !restartDelivered_;
}

void Runner::Post(const Command &command, Context context)
{
    if (context == Context::InsideLoop) {
        queue_.push_back(&command);
    } else {
        Deliver(command);
    }
}

void Runner::Deliver(const Command &command)
{
    switch (command.kind) {
    case CommandKind::On:
        if (InstrumentOn()) {
            restartDelivered_ = true;
        }
        recordings_.SwitchingOn();
        Button1Click();
        break;
    case CommandKind::Off:
        Button2Click();
        break;
    case CommandKind::Close:
        if (RequestClose()) {
            CloseApplication();
        }
        break;
    case CommandKind::Press:
        command.click();
        break;
    case CommandKind::Slider:
        MoveSlider(command.slider, command.position);
        break;
    case CommandKind::Tick:
        (command.checkBox == CheckBox::Calibrate ? HeadlessPanel.checkBox2 : HeadlessPanel.checkBox3) = command.ticked;
        break;
    default:
        break;
    }
}

void Runner::Say(const Command &command)
{
    if (!options_.verbose) {
        return;
    }
    const uint64_t now = HeadlessPanel.clock.Now();
    char time[32];
    std::snprintf(time, sizeof time, "%llu.%03llu s", static_cast<unsigned long long>(now / 1000),
                  static_cast<unsigned long long>(now % 1000));
    const std::string &caption = scenario_.Text(command);
    WriteOut(command, time + std::string(caption.empty() ? ":" : ": ") + caption + "\n");
}

void Runner::WriteOut(const Command &command, std::string_view text)
{
    if (std::string reason; !Print(out_, text, reason)) {
        Fail(command, ExitCannotRun, CannotWrite("standard output", reason));
    }
}

// An empty message is no failure: the command went well.
void Runner::Fail(const Command &command, ExitStatus status, const std::string &message)
{
    if (message.empty()) {
        return;
    }
    errors_ << scenario_.name << ":" << command.line << ": at " << HeadlessPanel.clock.Now() << " ms: " << message
            << "\n";
    status_ = status;
    stopping_ = true;
    // What was recorded up to the failure is kept.
    FinishRecordings();
}

void Runner::CannotRun(const std::string &problem)
{
    errors_ << "qvx7-run: at " << HeadlessPanel.clock.Now() << " ms: " << problem << "\n";
    status_ = ExitCannotRun;
    stopping_ = true;
    FinishRecordings();
}

// Files named on the command line are opened before the scenario starts, and
// called by their option: the message repeats no argument.
void Runner::StartRecordings()
{
    if (!options_.tracePath.empty()) {
        TraceProblem(recordings_.StartTrace(options_.tracePath, "the --trace file", options_.traceInterval, 0, false));
    }
    if (!stopping_ && !options_.gifPath.empty()) {
        if (const std::string problem = recordings_.StartGif(options_.gifPath, "the --lcd-gif file", options_.gifScale);
            !problem.empty()) {
            CannotRun(problem);
        }
    }
}

void Runner::StartTrace(const Command &command)
{
    const std::string &path = scenario_.Text(command);
    traceCommand_ = &command;
    TraceProblem(path.empty() ? recordings_.StopTrace()
                              : recordings_.StartTrace(path, path, options_.traceInterval, HeadlessPanel.clock.Now(),
                                                       InstrumentOn()));
}

void Runner::TraceProblem(const std::string &problem)
{
    if (problem.empty()) {
        return;
    }
    if (traceCommand_ != nullptr) {
        Fail(*traceCommand_, ExitCannotRun, problem);
    } else {
        CannotRun(problem);
    }
}

void Runner::FinishRecordings()
{
    if (recordingsFinished_) {
        return;
    }
    recordingsFinished_ = true;
    TraceProblem(recordings_.StopTrace());
    if (const std::string problem = recordings_.Finish(HeadlessPanel.clock.Now()); !problem.empty()) {
        CannotRun(problem);
    }
}

void Runner::FailWaitUntil()
{
    const Command &command = *waiting_.command;
    Fail(command, ExitFailed, WaitUntilFailure(scenario_.CheckOf(command), scenario_.Text(command)));
}
