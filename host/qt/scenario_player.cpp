#include "host/qt/scenario_player.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include "host/headless/scenario_outputs.h"
#include "host/powercycle.h"
#include "host/program_start.h"
#include "host/qt/controls.h"
#include "host/qt/panel_keys.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_recorder.h"
#include "host/trace.h"

namespace {

// The play's trace has qvx7-run's default interval between rows.
constexpr qint64 TraceInterval = 100;

// The longest a wait's timer is set for at once; a longer wait sets it again.
constexpr qint64 LongestWake = 24 * 3'600'000;

// A sum that stops at the largest value there is.
template <typename T>
T AddUpTo(T a, uint64_t b)
{
    constexpr T most = std::numeric_limits<T>::max();
    return b >= static_cast<uint64_t>(most - a) ? most : static_cast<T>(a + static_cast<T>(b));
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(TForm1 &form) : QObject(&form), form_(form)
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &ScenarioPlayer::recheck);
    // What a wait waits for changes only at these: a pass, the end of ON's
    // handler, and the ticks of the timers (which change the instrument while
    // it is off).
    connect(&form, &TForm1::framePresented, this, &ScenarioPlayer::recheck);
    connect(&form, &TForm1::framePresented, this, &ScenarioPlayer::traceRowsDue);
    connect(&form, &TForm1::switchedOff, this, &ScenarioPlayer::recheck);
    for (QTimer *timer : {form.Timer1, form.Timer2, form.SecondTimer}) {
        connect(timer, &QTimer::timeout, this, &ScenarioPlayer::recheck);
    }
    clock_.hold(true);
    qApp->installEventFilter(this);
}

bool ScenarioPlayer::play(const QString &path, QStringList &errors)
{
    const std::string file = QFile::encodeName(path).toStdString();
    std::string text;
    std::string error;
    ParsedScenario parsed;
    if (!ReadScenarioFile(file, std::cin, text, error)) {
        parsed.errors.push_back(error);
    } else {
        parsed = ParseScenario(text, ScenarioName(file));
    }
    if (!parsed.errors.empty()) {
        errors.clear();
        for (const std::string &message : parsed.errors) {
            errors << QString::fromLocal8Bit(message);
        }
        emit refused(path, errors);
        return false;
    }

    stop();
    // A recording cannot go on across the return to program start.
    form_.Recorder->stop();
    scenario_ = std::move(parsed.scenario);
    lines_ = QString::fromUtf8(text).split('\n');
    next_ = 0;
    playing_ = true;
    paused_ = false;
    waiting_ = Waiting::SwitchOff;
    form_.setSpeed(speed());
    emit started(path);
    form_.switchOffThen(this, [this, generation = ++generation_] {
        if (playing_ && generation == generation_) {
            begin();
        }
    });
    return true;
}

void ScenarioPlayer::begin()
{
    ResetToProgramStart();
    form_.resetToProgramStart();
    clock_.restart();
    clock_.hold(paused_);
    waiting_ = Waiting::None;
    queueStep();
}

void ScenarioPlayer::stop()
{
    if (playing_) {
        end(false);
    }
}

void ScenarioPlayer::setPaused(bool paused)
{
    if (!playing_ || paused == paused_) {
        return;
    }
    paused_ = paused;
    clock_.hold(paused);
    if (paused) {
        wake_.stop();
    } else {
        queueStep();
    }
    emit pausedChanged(paused);
}

void ScenarioPlayer::setSpeed(int speed)
{
    clock_.setSpeed(speed);
    if (playing_) {
        form_.setSpeed(speed);
        if (!paused_) {
            arm();
        }
    }
}

// Every step runs from an event of its own, never from inside the event (a
// pass, a tick, a click) that made it due.
void ScenarioPlayer::queueStep()
{
    if (!stepQueued_) {
        stepQueued_ = true;
        QMetaObject::invokeMethod(this, &ScenarioPlayer::step, Qt::QueuedConnection);
    }
}

void ScenarioPlayer::recheck()
{
    if (playing_ && !paused_ && waitIsOver()) {
        queueStep();
    }
}

void ScenarioPlayer::step()
{
    stepQueued_ = false;
    while (playing_ && !paused_) {
        if (!waitIsOver()) {
            arm();
            return;
        }
        finishWait();
        if (next_ == scenario_->commands.size()) {
            end(true);
            return;
        }
        const Command &command = scenario_->commands[next_++];
        emit lineStarted(static_cast<int>(command.line), lines_.value(static_cast<qsizetype>(command.line) - 1));
        carryOut(command);
    }
}

bool ScenarioPlayer::waitIsOver() const
{
    switch (waiting_) {
    case Waiting::None:
        return true;
    case Waiting::SwitchOff:
        return false;  // begin() ends it
    case Waiting::PowerOn:
        return InstrumentOn();
    case Waiting::Time:
        // While on, a wait lets at least one pass run, as in qvx7-run.
        return clock_.now() >= until_ && (!InstrumentOn() || form_.presentedFrames() > frames_);
    case Waiting::Passes:
        // After OFF no more passes come.
        return form_.presentedFrames() >= frames_ || !InstrumentOn();
    case Waiting::Check:
        return scenario_->CheckOf(*waitingFor_).Holds() || clock_.now() >= until_;
    }
    return true;
}

void ScenarioPlayer::finishWait()
{
    if (waiting_ == Waiting::Check && !scenario_->CheckOf(*waitingFor_).Holds()) {
        fail(*waitingFor_, WaitUntilFailure(scenario_->CheckOf(*waitingFor_), scenario_->Text(*waitingFor_)));
    }
    waiting_ = Waiting::None;
    wake_.stop();
}

// Sets the wall-clock timer for a wait that ends at an instant of the play's
// time; the others are over at a pass, a tick or the end of ON's handler.
void ScenarioPlayer::arm()
{
    if (waiting_ != Waiting::Time && waiting_ != Waiting::Check) {
        wake_.stop();
        return;
    }
    const qint64 left = std::max<qint64>(until_ - clock_.now(), 0);
    const qint64 speed = clock_.speed();
    wake_.start(static_cast<int>(std::min((left + speed - 1) / speed, LongestWake)));
}

void ScenarioPlayer::waitFor(Waiting kind, const Command &command)
{
    waiting_ = kind;
    waitingFor_ = &command;
    until_ = AddUpTo(clock_.now(), command.duration);
    frames_ = kind == Waiting::Passes ? AddUpTo(form_.presentedFrames(), command.passes) : form_.presentedFrames();
}

void ScenarioPlayer::carryOut(const Command &command)
{
    const Scenario &scenario = *scenario_;
    switch (command.kind) {
    case CommandKind::On:
        emit pressed(form_.Button1);
        if (InstrumentOn()) {
            form_.Button1->click();  // restarts the running instrument and returns
        } else {
            QTimer::singleShot(0, form_.Button1, &QAbstractButton::click);
            waitFor(Waiting::PowerOn, command);
        }
        break;
    case CommandKind::Off:
        emit pressed(form_.Button2);
        form_.Button2->click();
        break;
    case CommandKind::Press:
        for (const PanelKey &key : PanelKeys(form_)) {
            if (KeyWord(command) == key.scenarioWord) {
                emit pressed(key.control);
                key.control->click();
            }
        }
        break;
    case CommandKind::Slider: {
        QSlider *const sliders[] = {form_.TrackBar1, form_.TrackBar2, form_.TrackBar3};
        QSlider *slider = sliders[static_cast<int>(command.slider)];
        emit pressed(slider);
        slider->setValue(static_cast<int>(command.position));
        break;
    }
    case CommandKind::Tick: {
        QCheckBox *box = command.checkBox == CheckBox::Calibrate ? form_.CheckBox2 : form_.CheckBox3;
        emit pressed(box);
        box->setChecked(command.ticked);
        break;
    }
    case CommandKind::Pass:
        if (!InstrumentOn()) {
            fail(command, NoPassWhileOff);
        } else {
            waitFor(Waiting::Passes, command);
        }
        break;
    case CommandKind::Wait:
        waitFor(Waiting::Time, command);
        break;
    case CommandKind::WaitUntil:
        waitFor(Waiting::Check, command);
        break;
    case CommandKind::Close:
        form_.close();
        if (!form_.isVisible()) {
            end(true);
        }
        break;
    case CommandKind::Snapshot:
        fail(command, TakeSnapshot(scenario.Text(command), form_.lcdFrame()));
        break;
    case CommandKind::State:
        fail(command, WriteState(scenario.Text(command), std::cout));
        break;
    case CommandKind::Expect:
        fail(command, CheckExpectation(scenario.CheckOf(command)));
        break;
    case CommandKind::ExpectLcd:
        fail(command, CompareLcd(scenario.Text(command), form_.lcdFrame(), scenario.Golden(command)));
        break;
    case CommandKind::Say:
        emit captionChanged(QString::fromUtf8(scenario.Text(command)));
        break;
    case CommandKind::Trace:
        startTrace(command);
        break;
    }
}

// A row when the trace starts on a running instrument, then one at each
// interval of the play's time at the first pass after it; nothing while off.
void ScenarioPlayer::startTrace(const Command &command)
{
    if (traceCommand_ != nullptr) {
        fail(*traceCommand_, stopTrace());
        traceCommand_ = nullptr;
    }
    const std::string &path = scenario_->Text(command);
    if (path.empty()) {
        return;  // trace off
    }
    auto trace = std::make_unique<SafeFile>();
    std::string error;
    std::string text = TraceHeader();
    const qint64 now = clock_.now();
    if (InstrumentOn()) {
        text += TraceRow(static_cast<uint64_t>(now));
    }
    if (!trace->Open(path, error) || !trace->Write(text, error) || !trace->PutInPlace(error)) {
        fail(command, "cannot write " + path + ": " + error);
        return;
    }
    trace_ = std::move(trace);
    traceCommand_ = &command;
    nextRow_ = now + TraceInterval;
}

void ScenarioPlayer::traceRowsDue()
{
    const qint64 now = clock_.now();
    if (!trace_ || now < nextRow_) {
        return;
    }
    std::string error;
    if (!trace_->Write(TraceRow(static_cast<uint64_t>(nextRow_)), error)) {
        trace_.reset();
        fail(*traceCommand_, "cannot write " + scenario_->Text(*traceCommand_) + ": " + error);
        return;
    }
    nextRow_ += (now - nextRow_) / TraceInterval * TraceInterval + TraceInterval;
}

std::string ScenarioPlayer::stopTrace()
{
    std::string error;
    const bool closed = !trace_ || trace_->Close(error);
    trace_.reset();
    return closed ? std::string() : "cannot write " + scenario_->Text(*traceCommand_) + ": " + error;
}

// An empty message is no failure: the command went well.
void ScenarioPlayer::fail(const Command &command, const std::string &message)
{
    if (!message.empty()) {
        emit failed(static_cast<int>(command.line), QString::fromLocal8Bit(message));
    }
}

void ScenarioPlayer::end(bool toTheEnd)
{
    if (traceCommand_ != nullptr) {
        fail(*traceCommand_, stopTrace());
        traceCommand_ = nullptr;
    }
    playing_ = false;
    paused_ = false;
    waiting_ = Waiting::None;
    wake_.stop();
    clock_.hold(true);
    form_.setSpeed(1);  // the instrument goes on at its own pace
    emit ended(toTheEnd);
}

bool ScenarioPlayer::eventFilter(QObject *watched, QEvent *event)
{
    if (!playing_) {
        return false;
    }
    // The user takes over: the play stops, and the input goes on to act.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton && isInput(watched)) {
            stop();
        }
        break;
    case QEvent::Wheel:
        if (isInput(watched)) {
            stop();
        }
        break;
    case QEvent::KeyPress: {
        // Keys with Ctrl or Alt are the menus' (pause, speed, save); Esc stops anyway.
        const auto *key = static_cast<const QKeyEvent *>(event);
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (widget != nullptr && widget->window() == &form_ && key->key() != Qt::Key_Escape &&
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
            stop();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool ScenarioPlayer::isInput(const QObject *object) const
{
    const QObject *const inputs[] = {
        form_.Image3,    form_.Image5,    form_.Image6,    form_.Button1,   form_.Button2,   form_.Button3,
        form_.Button4,   form_.TrackBar1, form_.TrackBar2, form_.TrackBar3, form_.CheckBox2, form_.CheckBox3,
    };
    return std::find(std::begin(inputs), std::end(inputs), object) != std::end(inputs);
}
