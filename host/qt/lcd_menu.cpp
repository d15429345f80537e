#include "host/qt/lcd_menu.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "firmware/graphics/framebuffer.h"
#include "host/lcd_picture.h"
#include "host/powercycle.h"
#include "host/qt/controls.h"
#include "host/qt/file_dialogs.h"
#include "host/qt/notice.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_recorder.h"

namespace {

// The saved pictures: the display at its own size and at four times it, for
// documents and slides.
constexpr int CopyScale = 4;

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

QByteArray PngBytes(LcdFrameView frame, int scale)
{
    return QByteArray::fromStdString(LcdPng(frame, scale));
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

    // The menu pops up and the handler returns; a chosen item triggers later.
    // It offers whatever the LCD image's actions are then, those added after
    // these (playing, the readings chart) included.
    menu_ = new QMenu(form.Image1);
    form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.Image1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        menu_->clear();
        menu_->addActions(form_.Image1->actions());
        menu_->popup(form_.Image1->mapToGlobal(at));
    });

    // In the free space below the check boxes, clear of every control.
    recordingSign_ = new QLabel("\u25CF REC", &form);
    recordingSign_->setObjectName("RecordingSign");
    recordingSign_->setStyleSheet("color: rgb(200, 0, 0); font-weight: bold;");
    recordingSign_->move(344, 160);
    recordingSign_->adjustSize();
    recordingSign_->hide();

    connect(&recorder_, &ScenarioRecorder::recordingChanged, this, &LcdMenu::showRecording);
    connect(&recorder_, &ScenarioRecorder::failed, this, [this](const QString &error) {
        tell(QString("Recording stopped: %1 cannot be written (%2). Nothing of it was saved.")
                 .arg(recorder_.fileName(), error));
    });
}

void LcdMenu::saveDisplay()
{
    // The picture is taken before the dialog opens, as the user saw it.
    const LcdFrame frame = ShownFrame();
    ChooseFile(form_, QFileDialog::AcceptSave, "Save display as PNG: NAME.png and NAME@4x.png",
               InFolder(QStandardPaths::PicturesLocation, "qvx7-display.png"), "PNG pictures (*.png)",
               [this, frame](const QString &chosen) { confirmSaving(chosen, frame); });
}

// NAME.png as chosen, with NAME@4x.png beside it; a name without .png gets it.
void LcdMenu::confirmSaving(const QString &chosen, const LcdFrame &frame)
{
    const bool png = chosen.endsWith(".png", Qt::CaseInsensitive);
    const QString base = png ? chosen.chopped(4) : chosen;
    const QString extension = png ? chosen.right(4) : QString(".png");
    const QString small = base + extension;
    const QString large = base + "@4x" + extension;
    WhenMayReplace(form_, {small, large}, " Nothing was saved.", [this, small, large, frame] {
        const QByteArray smallPng = PngBytes(frame, 1);
        const QByteArray largePng = PngBytes(frame, CopyScale);
        if (smallPng.isEmpty() || largePng.isEmpty()) {
            tell("The display cannot be encoded as PNG. Nothing was saved.");
            return;
        }
        if (const QString failure = SaveAllOrNone({{small, smallPng}, {large, largePng}}); !failure.isEmpty()) {
            tell(failure);
        }
    });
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
    QMessageBox *choice = ShowNotice(&form_, QMessageBox::Question,
                                     "The instrument is on. Record from power-on, or from here?", QMessageBox::Cancel);
    choice->setInformativeText(
        "From power-on: the instrument is switched off and on, and the file starts from ON; it replays to the same "
        "screens.\n\nFrom here: the file starts now and says at its top that it replays only from a fresh "
        "power-on; what the instrument did before is not in it.");
    QPushButton *fromPowerOn = choice->addButton("From power-on", QMessageBox::AcceptRole);
    QPushButton *fromHere = choice->addButton("From here", QMessageBox::AcceptRole);
    choice->setDefaultButton(fromPowerOn);
    connect(choice, &QMessageBox::buttonClicked, this, [this, fromPowerOn, fromHere](QAbstractButton *button) {
        if (button == fromPowerOn || button == fromHere) {
            chooseRecordingFile(button == fromPowerOn);
        }
    });
}

void LcdMenu::chooseRecordingFile(bool fromPowerOn)
{
    ChooseFile(form_, QFileDialog::AcceptSave, "Record a scenario for qvx7-run",
               InFolder(QStandardPaths::DocumentsLocation, "qvx7-journey.scn"), "Scenarios (*.scn)",
               [this, fromPowerOn](const QString &path) {
                   WhenMayReplace(form_, {path}, {}, [this, path, fromPowerOn] {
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
               });
}

bool LcdMenu::startRecording(const QString &path)
{
    if (QString error; !recorder_.start(path, error)) {
        tell(QString("%1 cannot be written (%2).").arg(path, error));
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

void LcdMenu::tell(const QString &text)
{
    ShowNotice(&form_, QMessageBox::Warning, text);
}
