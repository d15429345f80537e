#pragma once

#include <memory>

#include <QObject>
#include <QSaveFile>

class LcdGif;
class TForm1;

// The LCD recorded as an animated GIF while the window runs (host/lcd_gif.h,
// as qvx7-run's --lcd-gif): every picture the instrument presents that
// differs from the one before, for as long as the window showed it. The file
// is opened when recording starts and written whole when it stops.
class DisplayRecording : public QObject {
    Q_OBJECT

public:
    explicit DisplayRecording(TForm1 &form);
    ~DisplayRecording() override;

    bool isRecording() const { return gif_ != nullptr; }
    QString fileName() const { return file_.fileName(); }

    // From what the LCD shows now. On failure returns why; nothing records.
    QString start(const QString &path);
    // Writes the file; on failure returns why, and the path is untouched.
    QString stop();

signals:
    void recordingChanged(bool recording);

private:
    TForm1 &form_;
    std::unique_ptr<LcdGif> gif_;
    QSaveFile file_;
    QMetaObject::Connection presented_;
};
