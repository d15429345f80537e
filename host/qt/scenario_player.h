#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "host/headless/scenario.h"
#include "host/qt/scaled_clock.h"
#include "host/safe_file.h"

class TForm1;

// Plays a qvx7-run scenario in the window, in real time or faster, on the
// window's own controls as a hand would: `press` clicks the click area or the
// button, `slider` moves the slider, `tick` ticks the box, ON and OFF are
// clicked. The waits pass while the window's timers and the instrument run on.
//
// The instrument is never held up to play. Each step of the play runs from
// the window's event loop, and while the instrument is on that is the event
// processing at the end of a pass, where a user's click is handled too. ON's
// handler runs the instrument and returns only after OFF, so ON is clicked
// from an event of its own and the play goes on from inside the instrument's
// event processing, never from inside ON's handler.
//
// A play starts from the window as it opens, since a scenario is written from
// program start: the instrument is switched off and every record and control
// is set as when the program started. `expect` and `expect-lcd` are checked
// when reached and a failure is reported without stopping the play; `state`
// and `snapshot` write their files as qvx7-run does, relative to the working
// directory, and `trace FILE` samples the readings every 100 ms of the play's
// time while the instrument is on. Any click, key or wheel of the user's on the front panel stops
// the play and leaves the instrument as it is.
class ScenarioPlayer : public QObject {
    Q_OBJECT

public:
    explicit ScenarioPlayer(TForm1 &form);

    // Reads and checks the file ("-" the standard input) and plays it. A file
    // with any bad line is refused whole: `errors` holds qvx7-run's messages
    // for it (FILE:LINE: ...), `refused` tells the window, and nothing plays.
    bool play(const QString &path, QStringList &errors);
    void stop();
    void setPaused(bool paused);
    // 1 plays in real time; the window's timers and the play's waits run
    // that many times as fast alike.
    void setSpeed(int speed);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    int speed() const { return clock_.speed(); }

signals:
    void refused(const QString &path, const QStringList &errors);
    void started(const QString &path);
    // The command of that line is being carried out; `text` is the line as written.
    void lineStarted(int line, const QString &text);
    void captionChanged(const QString &caption);
    void failed(int line, const QString &message);
    // A control the play clicked, moved or ticked.
    void pressed(QWidget *control);
    void pausedChanged(bool paused);
    // Played to its end, or stopped before it.
    void ended(bool toTheEnd);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a command that lets time or passes go by waits for.
    enum class Waiting { None, SwitchOff, PowerOn, Time, Passes, Check };

    void begin();
    void step();
    void queueStep();
    void recheck();
    bool waitIsOver() const;
    void finishWait();
    void arm();
    void carryOut(const Command &command);
    void waitFor(Waiting kind, const Command &command);
    void fail(const Command &command, const std::string &message);
    void startTrace(const Command &command);
    void traceRowsDue();
    std::string stopTrace();
    void end(bool toTheEnd);
    bool isInput(const QObject *object) const;

    TForm1 &form_;
    std::optional<Scenario> scenario_;
    QStringList lines_;  // the file's lines as written, for the status
    size_t next_ = 0;    // the next command to carry out

    Waiting waiting_ = Waiting::None;
    const Command *waitingFor_ = nullptr;
    qint64 until_ = 0;     // the play's time a wait ends at, or a wait-until's deadline
    uint64_t frames_ = 0;  // the frame count a pass waits for, or the count when a wait began

    ScaledClock clock_;  // the play's time, held while paused
    QTimer wake_;        // the end of a wait, on the wall clock
    bool playing_ = false;
    bool paused_ = false;
    bool stepQueued_ = false;
    uint64_t generation_ = 0;  // tells this play's switch-off from an earlier one's

    // The trace the scenario's `trace FILE` started, and its next row's instant.
    std::unique_ptr<SafeFile> trace_;
    const Command *traceCommand_ = nullptr;
    qint64 nextRow_ = 0;
};
