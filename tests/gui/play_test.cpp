// Scenarios played in the real window, on the offscreen platform: the play
// ends where qvx7-run ends, the user takes over at any time, pause holds the
// play but not the instrument, the speed scales the waits with the timers,
// failures are shown without stopping the play, a bad file is refused before
// anything plays, captions show, every example flight plays to its end, and a
// recording made from power-on replays to the same screen.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "firmware/state/alarms.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/headless/snapshot.h"
#include "host/powercycle.h"
#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/controls.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_player.h"
#include "host/qt/scenario_recorder.h"
#include "host/trace.h"
#include "tests/gui/replay_state.h"
#include "tests/gui/window_script.h"

namespace {

// How long a play or a script may take before it is given up as stuck. Only
// a fault comes near it; it keeps a stuck test from running for ever.
constexpr int StuckMilliseconds = 60000;

// The example flights play this many times as fast as real time: the
// window's timers then tick every 5, 25 and 50 ms, still far apart from the
// instrument's passes.
constexpr int ExampleSpeed = 20;

void WriteFile(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(text.toUtf8());
}

QString ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A key with Ctrl, as the menu's shortcuts take it in the active window.
// A desktop makes the window active again once a dialog has closed; the
// offscreen platform leaves none active.
void Shortcut(TForm1 &form, int key)
{
    if (!form.isActiveWindow()) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &form, Qt::Key(key), Qt::ControlModifier);
}

// The state and the LCD of a moment.
struct Shown {
    QJsonObject state;
    LcdFrame lcd{};
};

Shown Now(const TForm1 &form) { return {WindowState(), form.lcdFrame()}; }

// How a play went.
struct Played {
    bool accepted = false;    // the file was not refused
    bool toTheEnd = false;    // it ended by itself, not stopped
    bool onAtEnd = false;     // the instrument ran when it ended
    QStringList failures;     // "LINE: message", or the refusal's messages
    QString stuck;            // why it never ended, or empty
    Shown atEnd;              // as it ended, before the instrument was switched off
};

// Plays `path` at `speed` (0: as chosen in the menu); `atLine` is told of
// each line started, from inside the play. Once the play has ended the
// instrument is switched off, as qvx7-run does at the end of a file, so that
// ON's handler returns here.
Played Play(TForm1 &form, const QString &path, int speed, const std::function<void(int)> &atLine = {})
{
    Played played;
    ScenarioPlayer &player = *form.Player;
    bool ended = false;
    QObject connections;  // for this play only
    QObject::connect(&player, &ScenarioPlayer::failed, &connections, [&](int line, const QString &message) {
        played.failures << QString("%1: %2").arg(line).arg(message);
    });
    QObject::connect(&player, &ScenarioPlayer::lineStarted, &connections, [&](int line, const QString &) {
        if (atLine) {
            atLine(line);
        }
    });
    QObject::connect(&player, &ScenarioPlayer::ended, &connections, [&](bool toTheEnd) {
        played.toTheEnd = toTheEnd;
        played.onAtEnd = InstrumentOn();
        played.atEnd = Now(form);
        QTimer::singleShot(0, &connections, [&] {
            ended = true;
            form.switchOffThen(&connections, [] {});
        });
    });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [&] {
        played.stuck = QString("%1 was still playing after %2 ms").arg(path).arg(StuckMilliseconds);
        player.stop();
    });
    stuck.start(StuckMilliseconds);

    if (speed != 0) {
        player.setSpeed(speed);
    }
    played.accepted = player.play(path, played.failures);
    // The play goes on from the event loop, and from inside ON's handler while
    // the instrument is on; this wait returns once it has ended and ON's
    // handler has returned.
    while (played.accepted && (!ended || InstrumentOn())) {
        QTest::qWait(5);
    }
    return played;
}

// Runs the steps one after another from the event loop, wherever it runs:
// at the top, or inside ON's handler while the instrument is on. A step is
// called until it returns true. The last step must leave the instrument off.
QString RunSteps(std::vector<Step> steps)
{
    QString failure;
    size_t next = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer script;
    script.setInterval(0);
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (clock.elapsed() > StuckMilliseconds) {
            failure = QString("step %1 never finished").arg(next + 1);
            next = steps.size();
            Button2Click();
        } else if (next < steps.size() && steps[next]()) {
            ++next;
        }
    });
    script.start();
    while (next < steps.size() || InstrumentOn()) {
        QTest::qWait(5);
    }
    return failure;
}

// A step that waits for the window's next dialog of a kind, and answers it.
template <typename Dialog>
Step Answer(std::function<void(Dialog &)> answer)
{
    return [answer = std::move(answer)] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<Dialog *>(window); dialog != nullptr && dialog->isVisible()) {
                answer(*dialog);
                return true;
            }
        }
        return false;
    };
}

Step ChooseFile(const QString &path)
{
    return Answer<QFileDialog>([path](QFileDialog &dialog) {
        dialog.findChild<QLineEdit *>("fileNameEdit")->setText(path);
        static_cast<QDialog &>(dialog).accept();  // the file dialog's own, which reads the field
    });
}

QMessageBox *ShownMessage()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// What qvx7-run writes on standard error for the file, line by line.
QStringList Qvx7RunErrors(const QString &path)
{
    QProcess run;
    run.start(QVX7_RUN, {path});
    run.waitForFinished(30000);
    return QString::fromUtf8(run.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
}

QLabel *Line(TForm1 &form, const char *name) { return form.findChild<QLabel *>(name); }

}  // namespace

class PlayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playEndsWhereQvx7RunEnds();
    void userTakesOver_data();
    void userTakesOver();
    void pauseHoldsThePlayNotTheInstrument();
    void speedScalesTheWaitsWithTheTimers();
    void playEndsARecording();
    void failuresShowWithoutStoppingThePlay();
    void traceSamplesThePlayWhileOn();
    void badFileIsRefusedBeforeAnythingPlays_data();
    void badFileIsRefusedBeforeAnythingPlays();
    void captionsShowUnderTheStatusLine();
    void feedbackStaysClearOfTheControls();
    void commandLinePlaysAFile();
    void examplesPlayToTheirEnd_data();
    void examplesPlayToTheirEnd();
    void recordingFromPowerOnReplaysToTheSameScreen();
    void recordingFromHereSaysSoAtItsTop();
    void recordingAsksBeforeReplacingAFile();

private:
    QString file(const QString &name, const QString &text);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> folder;
    QString workingDirectory;
};

void PlayTest::init()
{
    QVERIFY(OpenWindow(form, folder));
    // A scenario's paths are relative to the working directory.
    workingDirectory = QDir::currentPath();
    QDir::setCurrent(folder->path());
}

void PlayTest::cleanup()
{
    QDir::setCurrent(workingDirectory);
    form.reset();
    folder.reset();
}

QString PlayTest::file(const QString &name, const QString &text)
{
    const QString path = folder->filePath(name);
    WriteFile(path, text);
    return path;
}

// A file with sliders, boxes, keys and waits, played at the real pace, ends
// in the state, and with the LCD, that qvx7-run ends in.
void PlayTest::playEndsWhereQvx7RunEnds()
{
    const QString journey = "slider temp 2400\n"
                            "tick keyfast on\n"
                            "on\n"
                            "wait-until UiState.CurrentScreen == RunModeScreen within 5s\n"
                            "slider pressure 1472\n"
                            "slider rpm 30\n"
                            "wait 600ms\n"
                            "press select\n"  // the main menu
                            "wait 150ms\n"
                            "press cw\n"
                            "wait 150ms\n"
                            "press right\n"
                            "wait 150ms\n"
                            "press ccw\n"
                            "wait 150ms\n"
                            "press cw\n"
                            "wait 150ms\n"
                            "press cw\n"
                            "wait 150ms\n"
                            "press cw\n"
                            "wait 150ms\n"
                            "press cw\n"  // PRESSURE SETUP
                            "wait 150ms\n"
                            "press select\n"
                            "wait 150ms\n"
                            "press cw\n"
                            "wait 150ms\n"
                            "press select\n"  // SPAN, editing
                            "wait 150ms\n"
                            "press right\n"  // less by 10
                            "wait 150ms\n"
                            "press select\n"
                            "wait 150ms\n"
                            "tick keyfast off\n"
                            "tick calibrate on\n"
                            "slider temp 2600\n"
                            "wait 300ms\n"
                            "snapshot lcd.pbm\n"
                            "state played.json\n";
    QVERIFY(QDir(folder->path()).mkpath("window"));
    QVERIFY(QDir(folder->path()).mkpath("replay"));
    const QString path = file("window/journey.scn", journey);
    QDir::setCurrent(folder->filePath("window"));
    const Played played = Play(*form, path, 1);
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted && played.toTheEnd && played.onAtEnd);
    QCOMPARE(played.failures, QStringList());
    QVERIFY(UiState.CurrentScreen == PressureSetupScreen);
    QCOMPARE(UiState.CursorLine, uint8_t{1});
    const Shown &window = played.atEnd;

    const QString replayPath = file("replay/journey.scn", journey);
    QString failure;
    const QJsonObject replayed = Replay(replayPath, failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The instrument has been switched off since; qvx7-run took its state while on.
    const QStringList differences =
        Differences(window.state, replayed) +
        PanelDifferences(*form, replayed["Panel"].toObject()).filter(QRegularExpression("^(?!Panel.On:)"));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("\n")));

    // The window wrote its own files, as qvx7-run did beside the replay.
    LcdFrame windowLcd{};
    LcdFrame replayLcd{};
    std::string error;
    QVERIFY2(ReadPbmFile(folder->filePath("window/lcd.pbm").toStdString(), windowLcd, error), error.c_str());
    QVERIFY2(ReadPbmFile(folder->filePath("replay/lcd.pbm").toStdString(), replayLcd, error), error.c_str());
    QVERIFY(windowLcd == window.lcd);
    QVERIFY(windowLcd == replayLcd);
    const QJsonObject written =
        QJsonDocument::fromJson(ReadFile(folder->filePath("window/played.json")).toUtf8()).object();
    QCOMPARE(written["Settings"], window.state["Settings"]);
}

void PlayTest::userTakesOver_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("control");  // what the input clicked or moved
    QTest::newRow("a click on the knob") << "click" << "Image5";
    QTest::newRow("a key") << "F2" << "Image6";
    QTest::newRow("a slider dragged") << "slider" << "TrackBar3";
    QTest::newRow("the wheel over the knob") << "wheel" << "Button3";
    QTest::newRow("a click on OFF") << "off" << "Button2";
}

// Any input of the user's stops the play where it stands; the input acts,
// and the instrument goes on as it is.
void PlayTest::userTakesOver()
{
    QFETCH(QString, input);
    QFETCH(QString, control);
    const QString path = file("long.scn", "on\n"
                                          "wait-until UiState.CurrentScreen == RunModeScreen within 5s\n"
                                          "wait 1min\n"
                                          "tick calibrate on\n");
    QObject *target = form->findChild<QObject *>(control);
    QSignalSpy acted(target, target == form->TrackBar3 ? SIGNAL(valueChanged(int)) : SIGNAL(clicked(bool)));
    const Played played = Play(*form, path, 10, [&](int line) {
        if (line != 3) {
            return;
        }
        QTimer::singleShot(50, form.get(), [&] {
            if (input == "click") {
                ClickPoint(*form, form->Image5);
            } else if (input == "F2") {
                QTest::keyClick(form.get(), Qt::Key_F2);
            } else if (input == "slider") {
                // Its handle, at 0, taken at the left end and dragged along.
                QTest::mousePress(form->TrackBar3, Qt::LeftButton, {}, QPoint(5, 10));
                QTest::mouseMove(form->TrackBar3, QPoint(150, 10));
                QTest::mouseRelease(form->TrackBar3, Qt::LeftButton, {}, QPoint(150, 10));
            } else if (input == "wheel") {
                const QPointF middle = form->Image5->rect().center();
                QWheelEvent wheel(middle, form->Image5->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(form->Image5, &wheel);
            } else {
                Click(form->Button2);
            }
        });
    });
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted);
    QVERIFY(!played.toTheEnd);
    QVERIFY(played.onAtEnd);
    QCOMPARE(acted.count(), 1);
    QVERIFY(!form->CheckBox2->isChecked());  // the lines after the wait never played
    QVERIFY(!form->Player->isPlaying());
    QVERIFY2(Line(*form, "PlayStatus")->text().contains("Stopped at 3: wait 1min"),
             qPrintable(Line(*form, "PlayStatus")->text()));
}

// Paused, the play stays on its line while the instrument's timers, its flash
// phase and its passes go on; continued, it plays to its end.
void PlayTest::pauseHoldsThePlayNotTheInstrument()
{
    const QString path = file("pause.scn", "on\n"
                                           "wait-until UiState.CurrentScreen == RunModeScreen within 5s\n"
                                           "wait 1s\n"
                                           "tick calibrate on\n");
    QSignalSpy ticks(form->Timer1, &QTimer::timeout);
    std::set<uint8_t> flashPhases;
    QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&] { flashPhases.insert(UiState.FlashPhase); });
    int ticksWhilePaused = 0;
    uint64_t framesWhilePaused = 0;
    bool tickedWhilePaused = true;
    QString status;
    const Played played = Play(*form, path, 10, [&](int line) {
        if (line != 3) {
            return;
        }
        QTimer::singleShot(0, form.get(), [&] {
            Shortcut(*form, Qt::Key_P);
            ticks.clear();
            flashPhases.clear();
            const uint64_t frames = form->presentedFrames();
            // Paused for 3 s of the play's time, three times its wait.
            QTimer::singleShot(300, form.get(), [&, frames] {
                ticksWhilePaused = static_cast<int>(ticks.count());
                framesWhilePaused = form->presentedFrames() - frames;
                tickedWhilePaused = form->CheckBox2->isChecked();
                status = Line(*form, "PlayStatus")->text();
                Shortcut(*form, Qt::Key_P);
            });
        });
    });
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted && played.toTheEnd);
    QVERIFY(!tickedWhilePaused);
    QVERIFY2(status.contains("Paused") && status.contains("3: wait 1s"), qPrintable(status));
    QVERIFY2(ticksWhilePaused >= 10, qPrintable(QString::number(ticksWhilePaused)));
    QVERIFY(framesWhilePaused > 0);
    QCOMPARE(flashPhases, (std::set<uint8_t>{0, 1}));
    QVERIFY(form->CheckBox2->isChecked());
}

// At 10x, chosen in the display's menu, a wait of 2 s sees the ticks a wait
// of 2 s sees in real time, each timer ten times as often; afterwards the
// timers keep the layout's pace.
void PlayTest::speedScalesTheWaitsWithTheTimers()
{
    const QString path = file("fast.scn", "wait 2s\n"
                                          "tick calibrate on\n"
                                          "expect Panel.Time >= 2000\n");
    QAction *tenTimes = nullptr;
    for (QAction *item : form->Image1->actions()) {
        if (item->menu() != nullptr) {
            for (QAction *speed : item->menu()->actions()) {
                tenTimes = speed->text() == "10x" ? speed : tenTimes;
            }
        }
    }
    QVERIFY(tenTimes != nullptr);
    tenTimes->trigger();
    QSignalSpy ticks(form->Timer1, &QTimer::timeout);
    QList<int> intervals;
    int ticksInTheWait = 0;
    const Played played = Play(*form, path, 0, [&](int line) {
        if (line == 1) {
            intervals = {form->Timer1->interval(), form->Timer2->interval(), form->SecondTimer->interval()};
            ticks.clear();
        } else if (line == 2) {
            ticksInTheWait = static_cast<int>(ticks.count());
        }
    });
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted && played.toTheEnd);
    QCOMPARE(played.failures, QStringList());
    QCOMPARE(intervals, (QList<int>{10, 50, 100}));
    QVERIFY2(ticksInTheWait >= 10 && ticksInTheWait <= 30, qPrintable(QString::number(ticksInTheWait)));
    QCOMPARE((QList<int>{form->Timer1->interval(), form->Timer2->interval(), form->SecondTimer->interval()}),
             (QList<int>{100, 500, 1000}));
    QCOMPARE(form->speed(), 1);
    QCOMPARE(form->Player->speed(), 10);  // kept for the next play
}

// A play returns the window to program start, which a recording cannot
// follow: the recording ends where the play begins.
void PlayTest::playEndsARecording()
{
    const QString recording = folder->filePath("recording.scn");
    QString error;
    QVERIFY2(form->Recorder->start(recording, error), qPrintable(error));
    const Played played = Play(*form, file("short.scn", "tick calibrate on\n"), 1);
    QVERIFY(played.accepted && played.toTheEnd);
    QVERIFY(!form->Recorder->isRecording());
    const QString text = ReadFile(recording);
    QVERIFY2(text.endsWith("# Recording stopped.\n") && !text.contains("tick calibrate on"), qPrintable(text));
}

// A failed check is shown with its line, expected and actual value, and the
// play goes on.
void PlayTest::failuresShowWithoutStoppingThePlay()
{
    const QString path = file("checks.scn", "say Checking\n"
                                            "expect Settings.PressureUnit == 3\n"
                                            "tick keyfast on\n"
                                            "expect UiState.CurrentScreen == RunModeScreen   # off: no screen\n"
                                            "expect UiState.CurrentScreen == none\n"
                                            "tick calibrate on\n");
    const Played played = Play(*form, path, 1);
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted && played.toTheEnd);
    QCOMPARE(played.failures, (QStringList{"2: expected Settings.PressureUnit == 3, actual 0",
                                           "4: expected UiState.CurrentScreen == RunModeScreen, actual none"}));
    QVERIFY(form->CheckBox2->isChecked() && form->CheckBox3->isChecked());
    QCOMPARE(Line(*form, "PlayFailure")->text(),
             QString("\u2717 2 failures, the last at line 4: expected UiState.CurrentScreen == RunModeScreen, "
                     "actual none"));
    QVERIFY2(Line(*form, "PlayStatus")->text().contains("checks.scn played to its end, 2 failed"),
             qPrintable(Line(*form, "PlayStatus")->text()));
}

// `trace FILE` in the window: the columns of qvx7-run's traces, a row when it
// starts on a running instrument, then one every 100 ms of the play's time
// while the instrument is on, and the file complete once `trace off` has run.
void PlayTest::traceSamplesThePlayWhileOn()
{
    const QString path = file("traced.scn", "on\n"
                                            "wait-until UiState.CurrentScreen == RunModeScreen within 5s\n"
                                            "slider rpm 120\n"
                                            "trace readings.csv\n"
                                            "wait 1s\n"
                                            "trace off\n"
                                            "wait 500ms\n");
    const Played played = Play(*form, path, 10);
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted && played.toTheEnd);
    QCOMPARE(played.failures, QStringList());

    const QStringList lines = ReadFile(folder->filePath("readings.csv")).split("\r\n", Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 9 && lines.size() <= 12, qPrintable(QString::number(lines.size())));
    QCOMPARE(lines[0], QString::fromStdString(TraceHeader()).trimmed());
    qint64 previous = -1;
    for (const QString &row : lines.mid(1)) {
        const QStringList fields = row.split(',');
        QCOMPARE(fields.size(), lines[0].split(',').size());
        const qint64 time = fields[0].toLongLong();
        if (previous >= 0) {
            QCOMPARE(time - previous, qint64(100));
        }
        previous = time;
        QVERIFY2(fields.contains("RunModeScreen"), qPrintable(row));
    }
}

void PlayTest::badFileIsRefusedBeforeAnythingPlays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::newRow("bad lines") << "bad.scn" << QByteArray("tick calibrate on\nbogus\nslider rpm 5000\nwait 10\n");
    QTest::newRow("missing") << "missing.scn" << QByteArray();
    QTest::newRow("not text") << "picture.scn" << QByteArray("P4\n\x01\x02\n");
}

// Refused with qvx7-run's own messages, and nothing played: not even the
// switch to program start.
void PlayTest::badFileIsRefusedBeforeAnythingPlays()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = folder->filePath(name);
    if (!content.isEmpty()) {
        WriteFile(path, QString::fromLatin1(content));
    }
    form->TrackBar3->setValue(77);
    QSignalSpy started(form->Player, &ScenarioPlayer::started);
    const Played played = Play(*form, path, 1);
    QVERIFY(!played.accepted);
    const QStringList expected = Qvx7RunErrors(path);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(played.failures, expected);
    QCOMPARE(started.count(), 0);
    QVERIFY(!form->Player->isPlaying());
    QCOMPARE(form->TrackBar3->value(), 77);
    QVERIFY(!form->CheckBox2->isChecked());

    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = ShownMessage()) != nullptr);
    for (const QString &message : expected) {
        QVERIFY2(box->informativeText().contains(message), qPrintable(box->informativeText()));
    }
    box->accept();
    QVERIFY2(Line(*form, "PlayStatus")->text().contains(name + " was not played"),
             qPrintable(Line(*form, "PlayStatus")->text()));
}

// A caption stands until the next `say`; an empty one clears it.
void PlayTest::captionsShowUnderTheStatusLine()
{
    const QString path = file("say.scn", "say Watch   the lamp   # not shown\n"
                                         "wait 100ms\n"
                                         "say\n"
                                         "wait 100ms\n"
                                         "say Last words\n");
    QStringList seen;
    QString status;
    const Played played = Play(*form, path, 10, [&](int line) {
        seen << QString("%1 [%2]").arg(line).arg(Line(*form, "PlayCaption")->text());
        if (line == 2) {
            status = Line(*form, "PlayStatus")->text();
        }
    });
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QCOMPARE(seen, (QStringList{"1 []", "2 [Watch   the lamp]", "3 [Watch   the lamp]", "4 []", "5 []"}));
    QCOMPARE(status, QString("\u25B6 10x  2: wait 100ms"));
    QCOMPARE(Line(*form, "PlayCaption")->text(), QString("Last words"));
}

// The status, caption and failure lines and the mark round a pressed control
// lie over no control of the layout but the one pressed.
void PlayTest::feedbackStaysClearOfTheControls()
{
    const QString path = file("marks.scn", "press left\nwait 50ms\nslider pressure 30\nwait 50ms\n");
    QList<QRect> marks;
    const Played played = Play(*form, path, 1, [&](int line) {
        if (line != 1 && line != 3) {
            return;
        }
        QTimer::singleShot(0, form.get(), [&] {
            auto *mark = form->findChild<QWidget *>("PressMark");
            if (mark != nullptr && mark->isVisible()) {
                marks << mark->geometry();
            }
        });
    });
    QVERIFY(played.accepted && played.toTheEnd);
    QCOMPARE(marks.size(), 2);
    QVERIFY(marks[0].contains(form->Image3->geometry()));
    QVERIFY(marks[1].contains(form->TrackBar1->geometry()));

    const QWidget *const layout[] = {
        form->Image2, form->Shape1,    form->Panel1,    form->Image3,    form->Image5,    form->Image6,
        form->Button3, form->Button4,  form->Button1,   form->Button2,   form->Label1,    form->Label13,
        form->TrackBar1, form->Label2, form->Label3,    form->TrackBar2, form->Label4,    form->Label5,
        form->TrackBar3, form->CheckBox2, form->CheckBox3, form->StatusBar1,
    };
    const QWidget *recordingSign = form->findChild<QWidget *>("RecordingSign");
    for (const char *name : {"PlayStatus", "PlayCaption", "PlayFailure"}) {
        const QRect line = Line(*form, name)->geometry();
        for (const QWidget *control : layout) {
            QVERIFY2(!control->geometry().intersects(line), qPrintable(QString(name) + " " + control->objectName()));
        }
        QVERIFY2(line.top() > recordingSign->geometry().bottom() + 16, name);  // room for a note under the sign
    }
}

// qvx7-sim --play FILE plays FILE in the window it opens, and refuses a bad
// one with qvx7-run's messages.
void PlayTest::commandLinePlaysAFile()
{
    const QString good = file("good.scn", "tick calibrate on\nstate done.json\n");
    QProcess sim;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    sim.setProcessEnvironment(environment);
    sim.setWorkingDirectory(folder->path());
    sim.start(QVX7_SIM, {"--play", good});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder->filePath("done.json")), 20000);
    const QJsonObject state =
        QJsonDocument::fromJson(ReadFile(folder->filePath("done.json")).toUtf8()).object();
    QCOMPARE(state["Panel"]["CheckBox2"], QJsonValue(true));
    sim.kill();
    sim.waitForFinished();

    const QString bad = file("bad.scn", "on\npress nothing\n");
    sim.start(QVX7_SIM, {"--play", bad});
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT((errors += sim.readAllStandardError()).contains(bad.toUtf8() + ":2: unknown key 'nothing'"),
                             20000);
    sim.kill();
    sim.waitForFinished();
}

void PlayTest::examplesPlayToTheirEnd_data()
{
    QTest::addColumn<QString>("path");
    const QFileInfoList examples = QDir(QVX7_EXAMPLES_DIR).entryInfoList({"*.scn"}, QDir::Files, QDir::Name);
    QVERIFY(!examples.isEmpty());
    for (const QFileInfo &example : examples) {
        QTest::newRow(qPrintable(example.fileName())) << example.absoluteFilePath();
    }
}

void PlayTest::examplesPlayToTheirEnd()
{
    QFETCH(QString, path);
    QElapsedTimer clock;
    clock.start();
    const Played played = Play(*form, path, ExampleSpeed);
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted && played.toTheEnd);
    QVERIFY2(played.failures.isEmpty(), qPrintable(played.failures.join("\n")));
    QVERIFY(!Line(*form, "PlayCaption")->text().isEmpty());
    qInfo("%s played in %lld ms", qPrintable(QFileInfo(path).fileName()), clock.elapsed());
}

// Asked to record while on, the user takes "From power-on": the instrument is
// switched off and on, the file starts from ON, and its play reaches the
// screen, cursor, settings and LCD the recorded journey reached.
void PlayTest::recordingFromPowerOnReplaysToTheSameScreen()
{
    const QString path = folder->filePath("from-power-on.scn");
    Shown recorded;
    const QString failure = RunSteps({
        Do([&] { QTimer::singleShot(0, form->Button1, &QAbstractButton::click); }),
        RunModeRunning,
        Do([&] {
            form->TrackBar3->setValue(2400);
            Click(form->CheckBox3);  // KeyFast, to be kept
        }),
        NextPass(*form),
        Do([&] { ClickPoint(*form, form->Image5); }),  // acknowledges the two alarms of the power-on
        NextPass(*form),
        Do([&] { ClickPoint(*form, form->Image5); }),  // the main menu, which the file will not hold
        NextPass(*form),
        Do([&] { Shortcut(*form, Qt::Key_R); }),
        Answer<QMessageBox>([](QMessageBox &box) {
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == "From power-on") {
                    button->click();
                }
            }
        }),
        ChooseFile(path),
        [&] { return form->Recorder->isRecording() && InstrumentOn() && RunModeRunning(); },
        Do([&] { form->TrackBar1->setValue(1472); }),
        Pause(400),  // the pressure alarm of the power-on clears
        Do([&] { ClickPoint(*form, form->Image5); }),  // the main menu
        NextPass(*form),
        Do([&] { Click(form->Button3); }),
        NextPass(*form),
        Do([&] { Click(form->Button3); }),  // DISPLAY SETUP
        NextPass(*form),
        Do([&] { ClickPoint(*form, form->Image5); }),
        NextPass(*form),
        Do([&] { Click(form->Button3); }),
        Pause(300),
        Do([&] {
            Shortcut(*form, Qt::Key_R);  // stops recording
            recorded = Now(*form);
            Click(form->Button2);
        }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!form->Recorder->isRecording());
    const QJsonObject recordedUi = recorded.state["UiState"].toObject();
    QCOMPARE(recordedUi["CurrentScreen"], QJsonValue("DisplaySetupScreen"));
    QCOMPARE(recordedUi["CursorLine"], QJsonValue(1));

    // The file sets the inputs while off, and only then switches on.
    const QString text = ReadFile(path);
    const QStringList commands = text.split('\n').filter(QRegularExpression("^[a-z]"));
    const qsizetype on = commands.indexOf("on");
    QVERIFY2(on > 0, qPrintable(text));
    QVERIFY2(commands.mid(0, on).contains("slider temp 2400") && commands.mid(0, on).contains("tick keyfast on"),
             qPrintable(text));
    QVERIFY2(!text.contains("replays only from a fresh power-on"), qPrintable(text));

    const Played played = Play(*form, path, 1);
    QVERIFY2(played.stuck.isEmpty(), qPrintable(played.stuck));
    QVERIFY(played.accepted && played.toTheEnd);
    QCOMPARE(played.failures, QStringList());
    const Shown &replayed = played.atEnd;
    const QStringList differences = Differences(recorded.state, replayed.state);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("\n") + "\nrecorded:\n" + text));
    QVERIFY(recorded.lcd == replayed.lcd);
}

// "From here" records at once, and the file says at its top that it replays
// only from a fresh power-on.
void PlayTest::recordingFromHereSaysSoAtItsTop()
{
    const QString path = folder->filePath("from-here.scn");
    uint64_t frames = 0;
    bool stayedOn = false;
    const QString failure = RunSteps({
        Do([&] { QTimer::singleShot(0, form->Button1, &QAbstractButton::click); }),
        RunModeRunning,
        Do([&] { Shortcut(*form, Qt::Key_R); }),
        Answer<QMessageBox>([](QMessageBox &box) {
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == "From here") {
                    button->click();
                }
            }
        }),
        ChooseFile(path),
        Do([&] { frames = form->presentedFrames(); }),
        NextPass(*form),
        Do([&] {
            stayedOn = form->Recorder->isRecording() && InstrumentOn() && RunModeRunning() &&
                       form->presentedFrames() > frames;
            Shortcut(*form, Qt::Key_R);
            Click(form->Button2);
        }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(stayedOn);
    const QString text = ReadFile(path);
    QVERIFY2(text.contains("this file replays only from a\n# fresh power-on"), qPrintable(text));
}

// A file that stands where the recording would go is replaced only once the
// user has agreed, in a question that holds nothing up either.
void PlayTest::recordingAsksBeforeReplacingAFile()
{
    const QString path = file("kept.scn", "# mine\n");
    const auto answer = [](QMessageBox::StandardButton button) {
        return Answer<QMessageBox>([button](QMessageBox &box) { box.button(button)->click(); });
    };
    QString failure = RunSteps({
        Do([&] { Shortcut(*form, Qt::Key_R); }),
        ChooseFile(path),
        answer(QMessageBox::No),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!form->Recorder->isRecording());
    QCOMPARE(ReadFile(path), QString("# mine\n"));

    failure = RunSteps({
        Do([&] { Shortcut(*form, Qt::Key_R); }),
        ChooseFile(path),
        answer(QMessageBox::Yes),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(form->Recorder->isRecording());
    form->Recorder->stop();
    QVERIFY(ReadFile(path).startsWith("# A journey through the QVX-7T"));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application application(argc, argv);
    PlayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "play_test.moc"
