/*
 * Adds two items to the LCD image's context menu: a readings chart window and animated GIF
 * recording of the display, plus a red GIF sign shown while recording. The chart window is made on
 * first use and then reused. The GIF item toggles: while recording it stops and reports any write
 * error; otherwise it asks for a file, checks it may be replaced, then starts. The recorder's
 * recordingChanged signal keeps the item's tick and the sign in step with whether recording is on.
 */
#include "host/qt/readings_menu.h"

#include <QAction>
#include <QLabel>
#include <QStandardPaths>

#include "host/qt/controls.h"
#include "host/qt/display_recording.h"
#include "host/qt/file_dialogs.h"
#include "host/qt/notice.h"
#include "host/qt/pcmain.h"
#include "host/qt/readings_chart.h"

ReadingsMenu::ReadingsMenu(TForm1 &form) : QObject(&form), form_(form), recording_(new DisplayRecording(form))
{
    auto *chartItem = new QAction("Readings chart", form.Image1);
    chartItem->setShortcut(Qt::CTRL | Qt::Key_G);
    chartItem->setShortcutVisibleInContextMenu(true);
    connect(chartItem, &QAction::triggered, this, &ReadingsMenu::showChart);
    recordGif_ = new QAction("Record display as GIF...", form.Image1);
    recordGif_->setCheckable(true);
    connect(recordGif_, &QAction::triggered, this, &ReadingsMenu::toggleGif);
    form.Image1->addActions({chartItem, recordGif_});

    // Beside the recorder's REC sign, which may show with it, clear of every
    // control and of the close message below them.
    gifSign_ = new QLabel("\u25CF GIF", &form);
    gifSign_->setObjectName("GifSign");
    gifSign_->setStyleSheet("color: rgb(200, 0, 0); font-weight: bold;");
    // A fixed position in the form's coordinates; adjustSize after the style is set so the label
    // fits the bold text.
    gifSign_->move(408, 160);
    gifSign_->adjustSize();
    gifSign_->hide();
    connect(recording_, &DisplayRecording::recordingChanged, this, &ReadingsMenu::showRecording);
}

void ReadingsMenu::showChart()
{
    // Made once and kept, so its samples survive closing and reopening the window.
    if (chart_ == nullptr) {
        chart_ = new ReadingsChart(form_);
        // Beside the front panel, not over it.
        chart_->move(form_.frameGeometry().topRight() + QPoint(8, 0));
    }
    chart_->show();
    chart_->raise();
    chart_->activateWindow();
}

void ReadingsMenu::toggleGif()
{
    if (recording_->isRecording()) {
        const QString path = recording_->fileName();
        // An empty error string means the file was written.
        if (const QString error = recording_->stop(); !error.isEmpty()) {
            tell(QString("%1 cannot be written (%2).").arg(path, error));
        }
        return;
    }
    // Ticked only once recording has started.
    recordGif_->setChecked(false);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ChooseFile(form_, QFileDialog::AcceptSave, "Record the display as an animated GIF",
               (folder.isEmpty() ? QString() : folder + "/") + "qvx7-display.gif", "GIF pictures (*.gif)",
               [this](const QString &path) {
                   // Recording starts only once WhenMayReplace lets the chosen path be replaced.
                   WhenMayReplace(form_, {path}, {}, [this, path] {
                       if (const QString error = recording_->start(path); !error.isEmpty()) {
                           tell(QString("%1 cannot be written (%2).").arg(path, error));
                       }
                   });
               });
}

void ReadingsMenu::showRecording(bool recording)
{
    recordGif_->setChecked(recording);
    // The tooltip names the file only while recording and is cleared otherwise.
    gifSign_->setToolTip(recording ? "Recording the display to " + recording_->fileName() : QString());
    gifSign_->setVisible(recording);
}

void ReadingsMenu::tell(const QString &text)
{
    ShowNotice(&form_, QMessageBox::Warning, text);
}
