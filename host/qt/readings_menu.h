#pragma once

#include <QObject>

class DisplayRecording;
class QAction;
class QLabel;
class ReadingsChart;
class TForm1;

// The LCD image's context menu items for readings over time, also on the
// keyboard wherever the focus is: the readings chart (Ctrl+G), and recording
// the display as an animated GIF (ticked while recording, with a GIF sign
// below the check boxes; choosing it again stops and writes the file).
class ReadingsMenu : public QObject {
    Q_OBJECT

public:
    explicit ReadingsMenu(TForm1 &form);

    // Made when first shown; kept, with its samples, while the window lives.
    ReadingsChart *chart() const { return chart_; }
    DisplayRecording &displayRecording() const { return *recording_; }

private:
    void showChart();
    void toggleGif();
    void showRecording(bool recording);
    void tell(const QString &text);

    TForm1 &form_;
    ReadingsChart *chart_ = nullptr;
    DisplayRecording *recording_;
    QAction *recordGif_;
    QLabel *gifSign_;
};
