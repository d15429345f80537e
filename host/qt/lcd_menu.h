#pragma once

#include <QObject>

class QAction;
class QLabel;
class ScenarioRecorder;
class TForm1;

// The LCD image's context menu, its items also on the keyboard wherever the
// focus is: save the display as PNG (Ctrl+S), copy it (Ctrl+C), and record
// a scenario (Ctrl+R, ticked while recording, with a REC sign beside the
// check boxes). Asked to record while the instrument is on, it offers to
// record from power-on (switching off and on first) or from here.
class LcdMenu : public QObject {
    Q_OBJECT

public:
    LcdMenu(TForm1 &form, ScenarioRecorder &recorder);

private:
    void saveDisplay();
    void copyDisplay();
    void toggleRecording();
    void chooseRecordingFile(bool fromPowerOn);
    bool startRecording(const QString &path);
    void showRecording(bool recording);

    TForm1 &form_;
    ScenarioRecorder &recorder_;
    QAction *record_;
    QLabel *recordingSign_;
};
