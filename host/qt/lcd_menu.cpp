#include "host/qt/lcd_menu.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "firmware/graphics/framebuffer.h"
#include "host/lcd_picture.h"
#include "host/powercycle.h"
#include "host/qt/controls.h"
#include "host/qt/file_choice.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_recorder.h"

namespace {

// The saved pictures: the display at its own size and at four times it, for
// documents and slides.
constexpr int CopyScale = 4;
const struct {
    const char *suffix;
    int scale;
} SavedPictures[] = {{"", 1}, {"@4x", CopyScale}};

// Handlers run between loop passes, after the frame was presented, so the
// FrameBuffer holds what the LCD shows.
LcdFrame ShownFrame()
{
    LcdFrame frame;
    std::copy(std::begin(FrameBuffer), std::end(FrameBuffer), frame.begin());
    return frame;
}

QString InFolder(QStandardPaths::StandardLocation folder, const char *name)
{
    const QString path = QStandardPaths::writableLocation(folder);
    return (path.isEmpty() ? QString() : path + "/") + name;
}

QImage LcdPicture(LcdFrameView frame, int scale)
{
    const std::vector<uint8_t> rgb = LcdPictureRgb(frame, scale);
    const int width = LcdWidth * scale;
    return QImage(rgb.data(), width, LcdHeight * scale, width * 3, QImage::Format_RGB888).copy();
}

}  // namespace

LcdMenu::LcdMenu(TForm1 &form, ScenarioRecorder &recorder) : QObject(&form), form_(form), recorder_(recorder)
{
    const auto addItem = [&form](const char *text, QKeyCombination shortcut) {
        auto *action = new QAction(text, form.Image1);
        action->setShortcut(shortcut);
        action->setShortcutVisibleInContextMenu(true);
        form.Image1->addAction(action);
        return action;
    };
    connect(addItem("Save display as PNG...", Qt::CTRL | Qt::Key_S), &QAction::triggered, this, &LcdMenu::saveDisplay);
    connect(addItem("Copy display", Qt::CTRL | Qt::Key_C), &QAction::triggered, this, &LcdMenu::copyDisplay);
    record_ = addItem("Record scenario...", Qt::CTRL | Qt::Key_R);
    record_->setCheckable(true);
    connect(record_, &QAction::triggered, this, &LcdMenu::toggleRecording);
    form.Image1->setContextMenuPolicy(Qt::ActionsContextMenu);

    // In the free space below the check boxes, clear of every control.
    recordingSign_ = new QLabel("\u25CF REC", &form);
    recordingSign_->setObjectName("RecordingSign");
    recordingSign_->setStyleSheet("color: rgb(200, 0, 0); font-weight: bold;");
    recordingSign_->move(344, 160);
    recordingSign_->adjustSize();
    recordingSign_->hide();

    connect(&recorder_, &ScenarioRecorder::recordingChanged, this, &LcdMenu::showRecording);
    connect(&recorder_, &ScenarioRecorder::failed, this, [this](const QString &error) {
        QMessageBox::warning(&form_, form_.windowTitle(),
                             QString("Recording stopped: %1 cannot be written (%2).").arg(recorder_.fileName(), error));
    });
}

void LcdMenu::saveDisplay()
{
    // The picture is taken before the dialog opens, as the user saw it.
    const LcdFrame frame = ShownFrame();
    const QString chosen = QFileDialog::getSaveFileName(&form_, "Save display as PNG: NAME.png and NAME@4x.png",
                                                        InFolder(QStandardPaths::PicturesLocation, "qvx7-display.png"),
                                                        "PNG pictures (*.png)");
    if (chosen.isEmpty()) {
        return;
    }
    // NAME.png as chosen, with NAME@4x.png beside it.
    const bool png = chosen.endsWith(".png", Qt::CaseInsensitive);
    const QString base = png ? chosen.chopped(4) : chosen;
    const QString extension = png ? chosen.right(4) : QString(".png");
    for (const auto &picture : SavedPictures) {
        const QString path = base + picture.suffix + extension;
        if (std::string error; !WriteLcdPngFile(QFile::encodeName(path).toStdString(), frame, picture.scale, error)) {
            QMessageBox::warning(&form_, form_.windowTitle(),
                                 QString("%1 cannot be written (%2).").arg(path, QString::fromLocal8Bit(error)));
            return;
        }
    }
}

void LcdMenu::copyDisplay()
{
    QGuiApplication::clipboard()->setImage(LcdPicture(ShownFrame(), CopyScale));
}

void LcdMenu::toggleRecording()
{
    if (recorder_.isRecording()) {
        recorder_.stop();
        return;
    }
    // Ticked only once recording has started.
    record_->setChecked(false);
    if (!InstrumentOn()) {
        chooseRecordingFile(false);
        return;
    }
    // A replay starts from program start, so what the instrument did before
    // recording is not in the file.
    auto *choice = new QMessageBox(QMessageBox::Question, form_.windowTitle(),
                                   "The instrument is on. Record from power-on, or from here?", QMessageBox::Cancel,
                                   &form_);
    choice->setInformativeText(
        "From power-on: the instrument is switched off and on, and the file starts from ON; it replays to the same "
        "screens.\n\nFrom here: the file starts now and says at its top that it replays only from a fresh "
        "power-on; what the instrument did before is not in it.");
    QPushButton *fromPowerOn = choice->addButton("From power-on", QMessageBox::AcceptRole);
    QPushButton *fromHere = choice->addButton("From here", QMessageBox::AcceptRole);
    choice->setDefaultButton(fromPowerOn);
    choice->setAttribute(Qt::WA_DeleteOnClose);
    connect(choice, &QMessageBox::buttonClicked, this, [this, fromPowerOn, fromHere](QAbstractButton *button) {
        if (button == fromPowerOn || button == fromHere) {
            chooseRecordingFile(button == fromPowerOn);
        }
    });
    choice->open();
}

void LcdMenu::chooseRecordingFile(bool fromPowerOn)
{
    ChooseFileToWrite(&form_, "Record a scenario for qvx7-run",
                      InFolder(QStandardPaths::DocumentsLocation, "qvx7-journey.scn"), "Scenarios (*.scn)",
                      [this, fromPowerOn](const QString &path) {
                          if (!fromPowerOn) {
                              startRecording(path);
                              return;
                          }
                          // The file starts with the inputs as they stand once
                          // off, and ON is then clicked as the user would.
                          form_.switchOffThen(this, [this, path] {
                              if (startRecording(path)) {
                                  form_.Button1->click();
                              }
                          });
                      });
}

bool LcdMenu::startRecording(const QString &path)
{
    QString error;
    if (!recorder_.start(path, error)) {
        ShowWarning(&form_, QString("%1 cannot be written (%2).").arg(path, error));
        return false;
    }
    return true;
}

void LcdMenu::showRecording(bool recording)
{
    record_->setChecked(recording);
    recordingSign_->setToolTip(recording ? "Recording to " + recorder_.fileName() + " (Ctrl+R stops)" : QString());
    recordingSign_->setVisible(recording);
}
