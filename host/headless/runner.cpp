#include "host/headless/runner.h"

#include <algorithm>

#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/headless/headless_panel.h"
#include "host/headless/output.h"
#include "host/powercycle.h"
#include "host/program_start.h"
#include "host/safe_file.h"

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
            Fail(command, ExitCannotRun, "no pass can run: the instrument is off");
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
        TakeSnapshot(command);
        break;
    case CommandKind::State:
        WriteState(command);
        break;
    case CommandKind::Expect:
        if (const Check &check = scenario_.CheckOf(command); !check.Holds()) {
            Fail(command, ExitFailed, "expected " + check.text + ", actual " + ActualValue(check));
        }
        break;
    case CommandKind::ExpectLcd:
        CompareLcd(command);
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
    clock.AdvanceTo(clock.Later(options_.passTime));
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

void Runner::TakeSnapshot(const Command &command)
{
    const std::string &path = scenario_.Text(command);
    if (std::string error; !WriteSnapshotFile(path, HeadlessPanel.lcd, error)) {
        Fail(command, ExitCannotRun, "cannot write " + path + ": " + error);
    }
}

void Runner::WriteState(const Command &command)
{
    const std::string text = StateAsJson().dump(2) + "\n";
    const std::string &path = scenario_.Text(command);
    if (path.empty()) {
        WriteOut(command, text);
        return;
    }
    if (std::string error; !WriteFileSafely(path, text, error)) {
        Fail(command, ExitCannotRun, "cannot write " + path + ": " + error);
    }
}

void Runner::WriteOut(const Command &command, std::string_view text)
{
    if (std::string reason; !Print(out_, text, reason)) {
        Fail(command, ExitCannotRun, CannotWrite("standard output", reason));
    }
}

void Runner::CompareLcd(const Command &command)
{
    const LcdFrame &lcd = HeadlessPanel.lcd;
    const LcdFrame &golden = scenario_.Golden(command);
    const std::string &path = scenario_.Text(command);
    for (int y = 0; y < LcdHeight; ++y) {
        for (int x = 0; x < LcdWidth; ++x) {
            const bool expectedDark = LcdPixelDark(golden, x, y);
            if (LcdPixelDark(lcd, x, y) == expectedDark) {
                continue;
            }
            const std::string actualPath = path + ".actual.pbm";
            std::string error;
            const std::string written = WritePbmFile(actualPath, lcd, error)
                                            ? "the LCD is in " + actualPath
                                            : "and " + actualPath + " cannot be written: " + error;
            Fail(command, ExitFailed,
                 "the LCD differs from " + path + " first at pixel (" + std::to_string(x) + ", " +
                     std::to_string(y) + "): expected " + (expectedDark ? "dark" : "clear") + ", actual " +
                     (expectedDark ? "clear" : "dark") + "; " + written);
            return;
        }
    }
}

void Runner::Fail(const Command &command, ExitStatus status, const std::string &message)
{
    errors_ << scenario_.name << ":" << command.line << ": at " << HeadlessPanel.clock.Now() << " ms: " << message
            << "\n";
    status_ = status;
    stopping_ = true;
}

void Runner::FailWaitUntil()
{
    const Command &command = *waiting_.command;
    const Check &check = scenario_.CheckOf(command);
    Fail(command, ExitFailed,
         check.text + " did not hold within " + scenario_.Text(command) + ", actual " + ActualValue(check));
}

std::string Runner::ActualValue(const Check &check) const
{
    return FormatValue(check.field.field->kind, check.field.Read());
}
