#pragma once

#include <cstdint>

#include <QElapsedTimer>
#include <QSaveFile>
#include <QObject>
#include <QString>

class TForm1;

// Writes what the user does on the front panel as a qvx7-run scenario, so
// that a journey made by hand replays without the window and ends in the same
// state: the clicks of the five keys, slider moves, check boxes, ON and OFF,
// with the time between them as waits.
//
// Replay timing. In both hosts an input made while the instrument is on
// reaches it between two passes, and a pass of qvx7-run costs 1 ms of virtual
// time, so waits in milliseconds replay the inputs in the same order between
// the same screens. What depends on exact timing (the flash phase, the
// timers, the flight and Hobbs seconds) may differ. An input the window
// dropped (a key while another was pending) or ignored (an OFF during the
// splash, which lasts longer in the window than in qvx7-run) is written as a
// comment, so the replay cannot take it where the window did not.
//
// A replay starts from program start. A recording started while the
// instrument is on switches it on afresh at its top, and says so: what the
// instrument did before is not in the file, so the replay may not reach the
// same screens. The window offers to switch off and on first instead.
//
// The file. A recording is written whole or not at all (QSaveFile): while it
// runs it goes to a temporary file beside the chosen one, which takes the
// chosen file's place when the recording stops, by Ctrl+R or by the window
// closing, which keeps the journey so far. Whatever stood at the chosen path
// stays as it was until then. A recording that cannot be written on the way
// stops and saves nothing; so does one whose program is killed.
class ScenarioRecorder : public QObject {
    Q_OBJECT

public:
    // Made before the window connects its own handlers: it must see each
    // input before the instrument does, and ON's handler returns only after
    // OFF.
    explicit ScenarioRecorder(TForm1 &form);
    ~ScenarioRecorder() override;

    bool isRecording() const { return file_.isOpen(); }
    QString fileName() const { return file_.fileName(); }

    // Starts a new recording for `path`, beginning with the inputs as they
    // stand. On failure `error` says why.
    bool start(const QString &path, QString &error);
    // Stops the recording and puts its file in place.
    void stop();

signals:
    void recordingChanged(bool recording);
    // The file could not be written; recording has stopped and nothing of it
    // was saved.
    void failed(const QString &error);

private:
    void connectControls();
    QString startLines() const;
    void record(const QString &command);
    bool writeInput(const QString &command, qint64 leastWait);
    bool passSinceLastInput() const;
    void recordPress(const char *word);
    void recordOff();
    bool write(const QString &text);
    void discard();
    bool finish(QString &error);

    TForm1 &form_;
    QSaveFile file_;
    QElapsedTimer clock_;
    qint64 lastInput_ = 0;  // milliseconds from the start, as written
    uint64_t framesAtLastInput_ = 0;
    bool lastInputInLoop_ = false;  // made while the instrument's loop ran
};
