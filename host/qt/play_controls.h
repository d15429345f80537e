#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QTimer;
class QWidget;
class PressMark;
class ScenarioPlayer;
class TForm1;

// The play of a scenario as the window offers and shows it. The LCD image's
// context menu gains Play scenario... (Ctrl+O), and while a scenario plays,
// Pause (Ctrl+P) and Stop (Esc); the speed (1x, 2x, 10x) is chosen there too.
// Below the check boxes, clear of every control, a status line names the line
// being played, the caption of the scenario's last `say` stands beneath it,
// and a failed check is shown in red with its line. Each control the play
// presses is ringed for a moment, so that a watcher sees what was pressed.
class PlayControls : public QObject {
    Q_OBJECT

public:
    PlayControls(TForm1 &form, ScenarioPlayer &player);

private:
    void choose();
    void play(const QString &path);
    void showRefusal(const QString &path, const QStringList &errors);
    void showStarted(const QString &path);
    void showLine(int line, const QString &text);
    void showFailure(int line, const QString &message);
    void showEnd(bool toTheEnd);
    void showPaused(bool paused);
    void showStatus();
    void mark(QWidget *control);

    TForm1 &form_;
    ScenarioPlayer &player_;
    QAction *pause_;
    QAction *stop_;
    QLabel *status_;
    QLabel *caption_;
    QLabel *failure_;
    PressMark *mark_;
    QTimer *markTimer_;
    QString folder_;     // where the file dialog opens
    QString name_;       // the file playing, as the status names it
    QString line_;       // "12: press select"
    int failures_ = 0;
};
