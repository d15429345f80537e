#pragma once

#include <cstdint>

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>

class TForm1;

// Writes what the user does on the front panel as a qvx7-run scenario, so
// that a journey made by hand replays without the window and ends in the same
// state: the clicks of the five keys, slider moves, check boxes, ON and OFF,
// with the time between them as waits.
//
// Replay timing. A pass of qvx7-run costs 1 ms of virtual time, and an input
// reaches the instrument at the next pass in both hosts, so waits in
// milliseconds replay the inputs in the same order between the same screens.
// What depends on exact timing (the flash phase, the timers, the flight and
// Hobbs seconds) may differ; the window's splash also lasts longer than
// qvx7-run's, so an input the window dropped or ignored during it (a second
// key before the first was taken, an OFF) is written as a comment rather than
// replayed.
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

    // Starts a new file at `path`, beginning with the inputs as they stand.
    // On failure `error` says why.
    bool start(const QString &path, QString &error);
    void stop();

signals:
    void recordingChanged(bool recording);
    // The file could not be written; recording has stopped.
    void failed(const QString &error);

private:
    void connectControls();
    void writeStart();
    void record(const QString &command);
    void writeInput(const QString &command, qint64 leastWait);
    bool passSinceLastInput() const;
    void recordPress(const char *word);
    void recordOff();
    bool write(const QString &text);
    void finish();

    TForm1 &form_;
    QFile file_;
    QElapsedTimer clock_;
    qint64 lastInput_ = 0;  // milliseconds from the start, as written
    uint64_t framesAtLastInput_ = 0;
    bool lastInputInLoop_ = false;  // made while the instrument's loop ran
};
