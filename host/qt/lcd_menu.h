#pragma once

#include <QObject>
#include <QString>

#include "host/lcd_picture.h"

class QAction;
class QLabel;
class QMenu;
class ScenarioRecorder;
class TForm1;

// The LCD image's context menu, its items also on the keyboard wherever the
// focus is: save the display as PNG (Ctrl+S), copy it (Ctrl+C), and record
// a scenario (Ctrl+R, ticked while recording, with a REC sign beside the
// check boxes). Asked to record while the instrument is on, it offers to
// record from power-on (switching off and on first) or from here.
//
// The instrument runs on under every menu, dialog and message of it: each is
// opened and left to its signals, never run in an event loop of its own, so
// the device main loop goes on, and so do the timers' seconds.
class LcdMenu : public QObject {
    Q_OBJECT

public:
    LcdMenu(TForm1 &form, ScenarioRecorder &recorder);

private:
    void saveDisplay();
    void confirmSaving(const QString &chosen, const LcdFrame &frame);
    void copyDisplay();
    void toggleRecording();
    void chooseRecordingFile(bool fromPowerOn);
    bool startRecording(const QString &path);
    void showRecording(bool recording);
    void tell(const QString &text);

    TForm1 &form_;
    ScenarioRecorder &recorder_;
    QMenu *menu_;
    QAction *record_;
    QLabel *recordingSign_;
};
