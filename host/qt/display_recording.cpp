/*
 * Ties an LcdGif to the form. start() opens a QSaveFile and begins the GIF from the current frame.
 * Each framePresented signal then adds the frame at the form's elapsed time, and stop()
 * disconnects, finishes the GIF and commits the file. The connection must be cut whenever gif_ is
 * reset, because the lambda dereferences gif_.
 */
#include "host/qt/display_recording.h"

#include "host/lcd_gif.h"
#include "host/qt/pcmain.h"

namespace {

// The window shows the display at twice its size, and so does the GIF.
constexpr int GifScale = 2;

}  // namespace

DisplayRecording::DisplayRecording(TForm1 &form) : QObject(&form), form_(form) {}

DisplayRecording::~DisplayRecording() = default;

QString DisplayRecording::start(const QString &path)
{
    // A recording already running is finished and written before the file name changes.
    stop();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly)) {
        return file_.errorString();
    }
    gif_ = std::make_unique<LcdGif>(GifScale, form_.lcdFrame(), form_.elapsedMilliseconds());
    presented_ = connect(&form_, &TForm1::framePresented, this,
                         [this] { gif_->Show(form_.lcdFrame(), form_.elapsedMilliseconds()); });
    emit recordingChanged(true);
    return {};
}

QString DisplayRecording::stop()
{
    if (!gif_) {
        return {};
    }
    disconnect(presented_);
    std::string error;
    const std::optional<std::string> bytes = gif_->Finish(form_.elapsedMilliseconds(), error);
    gif_.reset();
    emit recordingChanged(false);
    if (!bytes) {
        // Cancelling before the commit discards the temporary file, leaving the target path as it
        // was.
        file_.cancelWriting();
        file_.commit();
        return QString::fromStdString(error);
    }
    // A short write or a failed commit also leaves the target path untouched, because QSaveFile
    // replaces it only on a successful commit.
    if (file_.write(bytes->data(), static_cast<qint64>(bytes->size())) != static_cast<qint64>(bytes->size()) ||
        !file_.commit()) {
        return file_.errorString();
    }
    return {};
}
