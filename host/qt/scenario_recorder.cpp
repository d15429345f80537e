#include "host/qt/scenario_recorder.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>
#include <QSlider>

#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "host/powercycle.h"
#include "host/qt/controls.h"
#include "host/qt/panel_keys.h"
#include "host/qt/pcmain.h"

namespace {

// Where qvx7-run's pressure slider stands at program start, as the window's does.
constexpr int ReplayPressureStart = 1;

QString SliderCommand(const char *slider, int position)
{
    return QString("slider %1 %2").arg(slider).arg(position);
}

QString TickCommand(const char *box, bool ticked)
{
    return QString("tick %1 %2").arg(box, ticked ? "on" : "off");
}

}  // namespace

ScenarioRecorder::ScenarioRecorder(TForm1 &form) : QObject(&form), form_(form)
{
    connectControls();
}

ScenarioRecorder::~ScenarioRecorder()
{
    // The window is going, and the journey so far is kept; nothing is left
    // to tell.
    if (isRecording()) {
        QString ignored;
        finish(ignored);
    }
}

void ScenarioRecorder::connectControls()
{
    for (const PanelKey &key : PanelKeys(form_)) {
        const char *word = key.scenarioWord;
        connect(key.control, &QAbstractButton::clicked, this, [this, word] { recordPress(word); });
    }
    connect(form_.Button1, &QPushButton::clicked, this, [this] { record("on"); });
    connect(form_.Button2, &QPushButton::clicked, this, &ScenarioRecorder::recordOff);
    const std::pair<QSlider *, const char *> sliders[] = {
        {form_.TrackBar1, "pressure"}, {form_.TrackBar2, "rpm"}, {form_.TrackBar3, "temp"}};
    for (const auto &slider : sliders) {
        const char *word = slider.second;
        connect(slider.first, &QSlider::valueChanged, this,
                [this, word](int position) { record(SliderCommand(word, position)); });
    }
    const std::pair<QCheckBox *, const char *> boxes[] = {{form_.CheckBox2, "calibrate"}, {form_.CheckBox3, "keyfast"}};
    for (const auto &box : boxes) {
        const char *word = box.second;
        connect(box.first, &QCheckBox::toggled, this, [this, word](bool ticked) { record(TickCommand(word, ticked)); });
    }
}

bool ScenarioRecorder::start(const QString &path, QString &error)
{
    stop();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly)) {
        error = file_.errorString();
        return false;
    }
    if (!write(startLines())) {
        error = file_.errorString();
        discard();
        return false;
    }
    clock_.start();
    lastInput_ = 0;
    framesAtLastInput_ = form_.presentedFrames();
    lastInputInLoop_ = InstrumentOn();
    emit recordingChanged(true);
    return true;
}

void ScenarioRecorder::stop()
{
    if (!isRecording()) {
        return;
    }
    QString error;
    const bool saved = finish(error);
    emit recordingChanged(false);
    if (!saved) {
        emit failed(error);
    }
}

// The replay starts from qvx7-run's program start; the first lines bring its
// inputs to where the window's stand.
QString ScenarioRecorder::startLines() const
{
    const bool on = InstrumentOn();
    QString text = QString("# A journey through the QVX-7T made by hand in qvx7-sim, recorded %1.\n"
                           "# Replay it with qvx7-run; the waits are the times between the inputs.\n")
                       .arg(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    if (on) {
        text += "# The instrument was on when recording started: this file replays only from a\n"
                "# fresh power-on (the `on` below). What the instrument did before (settings,\n"
                "# screens, Hobbs and maintenance times, the flight log) is not in it, so the\n"
                "# replay may not reach the screens the journey did.\n";
    } else if (form_.presentedFrames() > 0) {
        text += "# The instrument ran before recording started; what it keeps across power\n"
                "# cycles (Hobbs and maintenance times, the flight log, the access code) cannot\n"
                "# be reproduced.\n";
    }

    // The pressure converter follows its slider only from the slider's first
    // change after a power-on, and reads 0 before; a slider moved to where
    // the replay's already stands must first be moved off it to be seen.
    const int pressure = form_.TrackBar1->value();
    const bool pressureFollows = SimulatedInputs.PressureAdcInput != 0;
    QString pressureLines;
    if (pressureFollows && pressure == ReplayPressureStart) {
        pressureLines += SliderCommand("pressure", 0) + "\n";
    }
    pressureLines += SliderCommand("pressure", pressure) + "\n";

    text += "# The sliders and check boxes as they stood:\n";
    if (!(on && pressureFollows)) {
        text += pressureLines;
    }
    text += SliderCommand("rpm", form_.TrackBar2->value()) + "\n" + SliderCommand("temp", form_.TrackBar3->value()) +
            "\n" + TickCommand("calibrate", form_.CheckBox2->isChecked()) + "\n" +
            TickCommand("keyfast", form_.CheckBox3->isChecked()) + "\n";
    if (on) {
        text += QString("on\nwait-until UiState.CurrentScreen == %1\n").arg(ScreenName(RunModeScreen));
        if (pressureFollows) {
            text += "# The pressure converter has followed its slider since the power-on:\n" + pressureLines;
        }
    }
    return text;
}

void ScenarioRecorder::record(const QString &command)
{
    if (!isRecording() || writeInput(command, passSinceLastInput() ? 1 : 0)) {
        return;
    }
    const QString error = file_.errorString();
    discard();
    emit recordingChanged(false);
    emit failed(error);
}

// Inputs the window took at different passes must reach the replay at
// different passes too, and a pass there costs 1 ms.
bool ScenarioRecorder::passSinceLastInput() const
{
    return form_.presentedFrames() != framesAtLastInput_;
}

bool ScenarioRecorder::writeInput(const QString &command, qint64 leastWait)
{
    const qint64 wait = std::max(clock_.elapsed() - lastInput_, leastWait);
    lastInput_ += wait;
    framesAtLastInput_ = form_.presentedFrames();
    lastInputInLoop_ = InstrumentOn();
    return write((wait > 0 ? QString("wait %1ms\n").arg(wait) : QString()) + command + "\n");
}

void ScenarioRecorder::recordPress(const char *word)
{
    // The click handler drops a key while another is pending; so must the replay.
    if (UiState.PendingKey != KeyNone) {
        record(QString("# press %1: dropped, a key was still pending").arg(word));
    } else {
        record(QString("press %1").arg(word));
    }
}

void ScenarioRecorder::recordOff()
{
    // The splash forgets an OFF, and qvx7-run's splash is over sooner.
    record(SplashPlaying() ? "# off: ignored, the splash was playing" : "off");
}

// Each line reaches the temporary file at once, so a full disk is found while
// the user is still recording, not only at the end.
bool ScenarioRecorder::write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return file_.write(bytes) == bytes.size() && file_.flush();
}

// Ends the recording without putting anything in place.
void ScenarioRecorder::discard()
{
    file_.cancelWriting();
    file_.commit();  // closes it, and removes the temporary file
}

bool ScenarioRecorder::finish(QString &error)
{
    // The time since the last input belongs to the journey. An input made
    // inside the loop reaches the replay's instrument at its next pass, so
    // the replay runs that pass at least.
    if (!writeInput("# Recording stopped.", passSinceLastInput() || lastInputInLoop_ ? 1 : 0)) {
        error = file_.errorString();
        discard();
        return false;
    }
    if (!file_.commit()) {
        error = file_.errorString();
        return false;
    }
    return true;
}
