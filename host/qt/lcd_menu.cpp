#include "host/qt/lcd_menu.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include "firmware/graphics/framebuffer.h"
#include "host/lcd_picture.h"
#include "host/qt/controls.h"
#include "host/qt/notice.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_recorder.h"
#include "host/safe_file.h"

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

QImage LcdPicture(LcdFrameView frame, int scale)
{
    const std::vector<uint8_t> rgb = LcdPictureRgb(frame, scale);
    const int width = LcdWidth * scale;
    return QImage(rgb.data(), width, LcdHeight * scale, width * 3, QImage::Format_RGB888).copy();
}

// A save dialog of the window: opened, not run; `chosen` gets the path. The
// dialog asks nothing about replacing a file (its question would be run in a
// loop of its own); the window asks, as it saves more than one file.
template <typename Chosen>
void OpenSaveDialog(TForm1 &form, const QString &caption, const QString &start, const QString &filter,
                    Chosen chosen)
{
    auto *dialog = new QFileDialog(&form, caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, &form, chosen);
    dialog->open();
}

// What stands in the way of writing `path`, as "PATH cannot be written
// (REASON)."; empty if nothing does.
QString Obstacle(const QString &path)
{
    std::string error;
    if (MayBeReplaced(QFile::encodeName(path).toStdString(), error)) {
        return {};
    }
    return QString("%1 cannot be written (%2).").arg(path, QString::fromLocal8Bit(error));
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
    menu_ = new QMenu(form.Image1);
    menu_->addActions(form.Image1->actions());
    form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.Image1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { menu_->popup(form_.Image1->mapToGlobal(at)); });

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
    OpenSaveDialog(form_, "Save display as PNG: NAME.png and NAME@4x.png",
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
    whenMayReplace({small, large}, " Nothing was saved.", [this, small, large, frame] {
        writePictures(small, large, frame);
    });
}

// Runs `write` once the files at `paths` may be written: a file that cannot
// be replaced is said at once, with `unwritten` after the reason; files
// already there are named in one question, and "Yes" runs it.
void LcdMenu::whenMayReplace(const QStringList &paths, const QString &unwritten, const std::function<void()> &write)
{
    QStringList existing;
    for (const QString &path : paths) {
        if (const QString obstacle = Obstacle(path); !obstacle.isEmpty()) {
            tell(obstacle + unwritten);
            return;
        }
        if (QFileInfo::exists(path)) {
            existing << QFileInfo(path).fileName();
        }
    }
    if (existing.isEmpty()) {
        write();
        return;
    }
    const QString question = existing.size() == 1
                                 ? QString("%1 already exists. Replace it?").arg(existing[0])
                                 : QString("%1 and %2 already exist. Replace them?").arg(existing[0], existing[1]);
    QMessageBox *box = ShowNotice(&form_, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    connect(box, &QMessageBox::buttonClicked, this, [box, write](QAbstractButton *button) {
        if (box->standardButton(button) == QMessageBox::Yes) {
            write();
        }
    });
}

// Both files or neither: each is written in full to a file beside it before
// either takes its place, so a full disk or a refused name leaves both as
// they were. Only the last step, putting the second in place once the first
// is, could fail alone, and the message says so.
void LcdMenu::writePictures(const QString &small, const QString &large, const LcdFrame &frame)
{
    const std::array<std::pair<QString, int>, 2> pictures = {{{small, 1}, {large, CopyScale}}};
    std::array<std::unique_ptr<QSaveFile>, 2> files;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto &[path, scale] = pictures[i];
        const std::string png = LcdPng(frame, scale);
        files[i] = std::make_unique<QSaveFile>(path);
        QSaveFile &file = *files[i];
        if (png.empty() || !file.open(QIODevice::WriteOnly) ||
            file.write(png.data(), static_cast<qint64>(png.size())) != static_cast<qint64>(png.size()) ||
            !file.flush()) {
            tell(QString("%1 cannot be written (%2). Nothing was saved.").arg(path, file.errorString()));
            return;  // the files not committed are discarded
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->commit()) {
            tell(QString("%1 cannot be written (%2).%3")
                     .arg(pictures[i].first, files[i]->errorString(),
                          i == 0 ? " Nothing was saved." : " " + small + " was saved."));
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
    OpenSaveDialog(form_, "Record a scenario for qvx7-run",
                   InFolder(QStandardPaths::DocumentsLocation, "qvx7-journey.scn"), "Scenarios (*.scn)",
                   [this](const QString &path) { whenMayReplace({path}, {}, [this, path] { startRecording(path); }); });
}

void LcdMenu::startRecording(const QString &path)
{
    if (QString error; !recorder_.start(path, error)) {
        tell(QString("%1 cannot be written (%2).").arg(path, error));
    }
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
