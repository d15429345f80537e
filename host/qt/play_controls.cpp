/*
 * Puts the play of a scenario onto the window: items on the LCD image's context menu, three labels
 * below the check boxes and a ring over each pressed control. The constructor connects the
 * ScenarioPlayer's signals to the show methods, so the player drives every change to these labels,
 * and PlayControls only calls play, setPaused, stop and setSpeed on it. showStarted sets name_,
 * line_ and failures_, which showLine, showFailure, showStatus and showEnd then read, so a play's
 * status relies on started arriving before its lines. Pause and Stop are visible from started
 * until ended.
 */
#include "host/qt/play_controls.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "host/qt/controls.h"
#include "host/qt/file_dialogs.h"
#include "host/qt/notice.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_player.h"

namespace {

// The choices of the Play speed submenu; the one equal to the player's speed at construction
// starts checked.
const int Speeds[] = {1, 2, 10};

// The free space below the check boxes: the REC sign and the window's own
// notes stand at its top, the play's lines below them.
constexpr int FeedbackLeft = 344;
constexpr int FeedbackWidth = 269;
// The three lines stack downwards: status at 204 to 220, caption 224 to 328, failure 332 to 380,
// which stays above the status bar that starts at 385.
const QRect StatusPlace(FeedbackLeft, 204, FeedbackWidth, 16);
const QRect CaptionPlace(FeedbackLeft, 224, FeedbackWidth, 104);
const QRect FailurePlace(FeedbackLeft, 332, FeedbackWidth, 48);

// How long a pressed control stays ringed.
constexpr int MarkMilliseconds = 300;

// The most bad lines a refusal lists; the rest are counted.
constexpr qsizetype RefusalLines = 12;

// Where the dialog first opens: the lessons installed beside the program
// (BIN/../share/qvx7-sim/examples), else the working folder.
QString FirstFolder()
{
    // canonicalPath resolves the "..", so the dialog opens on a plain path; without the folder the
    // working folder is used.
    const QDir lessons(QCoreApplication::applicationDirPath() + "/../share/qvx7-sim/examples");
    return lessons.exists() ? lessons.canonicalPath() : QDir::currentPath();
}

// Each line is wrapped and anchored to its top left, so long text grows downwards inside its
// place.
QLabel *PlaceLine(TForm1 &form, const char *name, QRect place, const char *style)
{
    auto *label = new QLabel(&form);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

PlayControls::PlayControls(TForm1 &form, ScenarioPlayer &player)
    : QObject(&form), form_(form), player_(player), folder_(FirstFolder())
{
    // The actions hang on Image1, whose context menu lists them; their shortcuts are shown beside
    // them there.
    const auto addItem = [&form](const QString &text, QKeyCombination shortcut) {
        auto *action = new QAction(text, form.Image1);
        action->setShortcut(shortcut);
        action->setShortcutVisibleInContextMenu(true);
        form.Image1->addAction(action);
        return action;
    };
    connect(addItem("Play scenario...", Qt::CTRL | Qt::Key_O), &QAction::triggered, this, &PlayControls::choose);
    pause_ = addItem("Pause play", Qt::CTRL | Qt::Key_P);
    pause_->setCheckable(true);
    // triggered carries the new check state, so one item both pauses and resumes.
    connect(pause_, &QAction::triggered, &player, &ScenarioPlayer::setPaused);
    stop_ = addItem("Stop play", QKeyCombination(Qt::Key_Escape));
    connect(stop_, &QAction::triggered, &player, &ScenarioPlayer::stop);
    for (QAction *action : {pause_, stop_}) {
        action->setVisible(false);  // only while a scenario plays
    }
    auto *speeds = new QMenu("Play speed", &form);
    // The group is exclusive, so ticking one speed unticks the others.
    auto *speedGroup = new QActionGroup(speeds);
    for (int speed : Speeds) {
        QAction *action = speeds->addAction(QString("%1x").arg(speed));
        action->setCheckable(true);
        action->setChecked(speed == player.speed());
        speedGroup->addAction(action);
        // speed is captured by value for each item; the player is the connection's context, so the
        // connection goes with it.
        connect(action, &QAction::triggered, &player, [&player, speed] { player.setSpeed(speed); });
    }
    form.Image1->addAction(speeds->menuAction());

    status_ = PlaceLine(form, "PlayStatus", StatusPlace, "");
    // The status stays on one line; showStatus elides it to the label's width instead.
    status_->setWordWrap(false);
    caption_ = PlaceLine(form, "PlayCaption", CaptionPlace, "font-size: 13px; font-weight: bold;");
    failure_ = PlaceLine(form, "PlayFailure", FailurePlace, "color: rgb(200, 0, 0);");
    mark_ = new PressMark(&form);
    // Each press restarts the single shot, so a ring stays 300 ms after the latest press.
    markTimer_ = new QTimer(this);
    markTimer_->setSingleShot(true);
    markTimer_->setInterval(MarkMilliseconds);
    connect(markTimer_, &QTimer::timeout, mark_, &QWidget::hide);

    connect(&player, &ScenarioPlayer::refused, this, &PlayControls::showRefusal);
    connect(&player, &ScenarioPlayer::started, this, &PlayControls::showStarted);
    connect(&player, &ScenarioPlayer::lineStarted, this, &PlayControls::showLine);
    connect(&player, &ScenarioPlayer::captionChanged, caption_, &QLabel::setText);
    connect(&player, &ScenarioPlayer::failed, this, &PlayControls::showFailure);
    connect(&player, &ScenarioPlayer::pausedChanged, this, &PlayControls::showPaused);
    connect(&player, &ScenarioPlayer::ended, this, &PlayControls::showEnd);
    connect(&player, &ScenarioPlayer::pressed, this, &PlayControls::mark);
}

void PlayControls::choose()
{
    ChooseFile(form_, QFileDialog::AcceptOpen, "Play a scenario", folder_, "Scenarios (*.scn);;All files (*)",
               [this](const QString &path) { play(path); });
}

void PlayControls::play(const QString &path)
{
    // The folder is remembered before the play is tried, so a refused file still sets where the
    // dialog next opens.
    folder_ = QFileInfo(path).absolutePath();
    QStringList errors;
    // The errors are not read here: the player's refused signal brings them to showRefusal.
    player_.play(path, errors);  // a refusal is shown by showRefusal
}

void PlayControls::showRefusal(const QString &path, const QStringList &errors)
{
    // The plural is chosen from the count: 1 error gives "1 bad line", 3 give "3 bad lines".
    status_->setText(QString("\u25A0 %1 was not played: %2 bad line%3")
                         .arg(QFileInfo(path).fileName())
                         .arg(errors.size())
                         .arg(errors.size() == 1 ? "" : "s"));
    // With 15 errors, the first 12 are listed and "... and 3 more" follows.
    QString details = errors.mid(0, RefusalLines).join("\n");
    if (errors.size() > RefusalLines) {
        details += QString("\n... and %1 more").arg(errors.size() - RefusalLines);
    }
    ShowNotice(&form_, QMessageBox::Warning, QString("%1 cannot be played; nothing was played.").arg(path))
        ->setInformativeText(details);
}

void PlayControls::showStarted(const QString &path)
{
    name_ = QFileInfo(path).fileName();
    // Shown until the first line starts.
    line_ = "starting from program start";
    failures_ = 0;
    caption_->clear();
    failure_->clear();
    // A new play starts unpaused, whatever the last play left.
    pause_->setChecked(false);
    for (QAction *action : {pause_, stop_}) {
        action->setVisible(true);
    }
    showStatus();
}

void PlayControls::showLine(int line, const QString &text)
{
    line_ = QString("%1: %2").arg(line).arg(text.trimmed());
    showStatus();
}

void PlayControls::showFailure(int line, const QString &message)
{
    ++failures_;
    const QString where = failures_ == 1 ? QString("Line %1").arg(line)
                                         : QString("%1 failures, the last at line %2").arg(failures_).arg(line);
    failure_->setText(QString("\u2717 %1: %2").arg(where, message));
}

void PlayControls::showPaused(bool paused)
{
    // Keeps the menu's tick in step when the pause comes from elsewhere than the menu.
    pause_->setChecked(paused);
    showStatus();
}

void PlayControls::showEnd(bool toTheEnd)
{
    for (QAction *action : {pause_, stop_}) {
        action->setVisible(false);
    }
    // toTheEnd tells a play that ran out from one stopped by Stop or otherwise cut short.
    if (toTheEnd) {
        status_->setText(QString("\u25A0 %1 played to its end, %2")
                             .arg(name_, failures_ == 0 ? "every check held"
                                                        : QString("%1 failed").arg(failures_)));
    } else {
        status_->setText(QString("\u25A0 Stopped at %1; the instrument is yours").arg(line_));
    }
    // The tool tip keeps the full text when the label cuts it.
    status_->setToolTip(status_->text());
}

void PlayControls::showStatus()
{
    const QString state = player_.isPaused() ? QString("\u275A\u275A Paused")
                                             : QString("\u25B6 %1x").arg(player_.speed());
    const QString text = QString("%1  %2").arg(state, line_);
    // Cut with an ellipsis at the label's 269 pixels.
    status_->setText(status_->fontMetrics().elidedText(text, Qt::ElideRight, status_->width()));
    status_->setToolTip(QString("%1: %2").arg(name_, text));
}

void PlayControls::mark(QWidget *control)
{
    // The knob's click area is ringed differently from the buttons.
    mark_->ring(control, control == form_.Image5);
    markTimer_->start();
}
