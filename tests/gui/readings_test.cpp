// The window's readings over time: the readings chart beside the front panel
// and the display recorded as an animated GIF, driven through the LCD's menu
// while the instrument runs.

#include <fstream>
#include <iterator>
#include <memory>

#include <QAreaSeries>
#include <QChart>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QSlider>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "host/program_start.h"
#include "host/qt/controls.h"
#include "host/qt/display_recording.h"
#include "host/qt/readings_chart.h"
#include "host/qt/readings_menu.h"
#include "host/trace.h"
#include "tests/gui/window_script.h"
#include "tests/support/gif_frames.h"

namespace {

QAction *MenuItem(TForm1 &form, const QString &text)
{
    for (QAction *action : form.Image1->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

QLineSeries *Series(ReadingsChart &chart, const char *name)
{
    for (QAbstractSeries *series : chart.chart()->series()) {
        if (series->objectName() == name) {
            return qobject_cast<QLineSeries *>(series);
        }
    }
    return nullptr;
}

// The save dialog the chart or the menu has open, answered with `path`; one
// answered before may not be deleted yet.
bool Answer(QWidget *owner, const QString &path)
{
    QFileDialog *dialog = nullptr;
    for (QFileDialog *open : owner->findChildren<QFileDialog *>()) {
        dialog = open->isVisible() ? open : dialog;
    }
    if (dialog == nullptr) {
        return false;
    }
    // Typed into the name field, as a user would.
    auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
    if (name == nullptr) {
        return false;
    }
    name->setText(path);
    static_cast<QDialog *>(dialog)->accept();
    return true;
}

std::string ReadFile(const QString &path)
{
    std::ifstream file(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A step that waits for the chart's next sample after the one it first sees.
Step NextSample(const QSignalSpy &samples)
{
    auto from = std::make_shared<qsizetype>(-1);
    return [&samples, from] {
        if (*from < 0) {
            *from = samples.count();
        }
        return samples.count() > *from;
    };
}

}  // namespace

class ReadingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chartIsAWindowOfItsOwn();
    void chartFollowsTheInstrumentAndShadesAnAlarm();
    void chartSavesCsvPngAndSvgThatOpen();
    void savingLeavesTheInstrumentRunning();
    void recordingFromTheMenuLeavesTheInstrumentRunning();
    void displayIsRecordedAsAGif();

private:
    ReadingsChart &OpenChart();

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> folder;
};

void ReadingsTest::init()
{
    QVERIFY(OpenWindow(form, folder));
}

void ReadingsTest::cleanup()
{
    form.reset();
    folder.reset();
}

ReadingsChart &ReadingsTest::OpenChart()
{
    MenuItem(*form, "Readings chart")->trigger();
    return *form->Readings->chart();
}

void ReadingsTest::chartIsAWindowOfItsOwn()
{
    QAction *item = MenuItem(*form, "Readings chart");
    QVERIFY(item != nullptr);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    ReadingsChart *chart = form->Readings->chart();
    QVERIFY(chart != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QVERIFY(chart->isWindow());
    QCOMPARE(ReadingsChart::SampleMilliseconds, 100);
    // It can be resized; the front panel keeps its size.
    chart->resize(640, 400);
    QTRY_COMPARE(chart->size(), QSize(640, 400));
    QCOMPARE(form->size(), QSize(621, 404));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // Closed and opened again, it is the same window.
    chart->close();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(form->Readings->chart(), chart);
    QVERIFY(chart->isVisible());
}

// The temperature slider moves: the first sample after the pass that follows
// it shows the new temperature, and the alarm it raises is shaded.
void ReadingsTest::chartFollowsTheInstrumentAndShadesAnAlarm()
{
    form->TrackBar3->setValue(2408);  // 21 degrees Celsius
    ReadingsChart &chart = OpenChart();
    QSignalSpy samples(&chart, &ReadingsChart::sampled);
    QLineSeries *temperature = Series(chart, "temperature");
    auto *alarms = qobject_cast<QAreaSeries *>([&]() -> QAbstractSeries * {
        for (QAbstractSeries *series : chart.chart()->series()) {
            if (series->objectName() == "alarms") {
                return series;
            }
        }
        return nullptr;
    }());
    QVERIFY(temperature != nullptr && alarms != nullptr);
    const auto lastTemperature = [&] { return temperature->points().isEmpty() ? -1000.0 : temperature->points().last().y(); };
    // Shaded at the last sample.
    const auto shaded = [&] {
        const QList<QPointF> edge = alarms->upperSeries()->points();
        return !edge.isEmpty() && edge.last().y() == 1;
    };
    double before = 0;
    double after = 0;
    bool shadedBefore = true;
    bool shadedAfter = false;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] { form->TrackBar1->setValue(1472); }),  // the pressure out of its alarm
        NextSample(samples),
        NextSample(samples),
        Do([&] {
            before = lastTemperature();
            shadedBefore = shaded();
            form->TrackBar3->setValue(3300);  // 129 degrees: above the high alarm
        }),
        NextPass(*form),
        NextSample(samples),
        Do([&] {
            after = lastTemperature();
            shadedAfter = shaded();
        }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(before, 21.0);
    QVERIFY(!shadedBefore);
    QCOMPARE(after, 129.0);
    QVERIFY(shadedAfter);
    // The live view ends at the last sample; the high limit is drawn.
    QCOMPARE(Series(chart, "temperature high alarm")->points().size(), 2);
    QCOMPARE(Series(chart, "temperature high alarm")->points().first().y(), 100.0);
    QCOMPARE(Series(chart, "RPM low alarm")->points().size(), 0);  // switched off

}

void ReadingsTest::chartSavesCsvPngAndSvgThatOpen()
{
    ReadingsChart &chart = OpenChart();
    QSignalSpy samples(&chart, &ReadingsChart::sampled);
    const QString failure = RunWhileOn(*form, {RunModeRunning, NextSample(samples), NextSample(samples)});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const QString csv = folder->filePath("readings.csv");
    const QString png = folder->filePath("readings.png");
    const QString svg = folder->filePath("readings.svg");
    QCOMPARE(chart.saveCsv(csv), QString());
    QCOMPARE(chart.savePng(png), QString());
    QCOMPARE(chart.saveSvg(svg), QString());

    const std::string text = ReadFile(csv);
    QVERIFY(text.starts_with(TraceHeader()));
    const QStringList lines = QString::fromStdString(text).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + samples.count());
    const qsizetype columns = lines[0].split(',').size();
    for (const QString &line : lines) {
        QCOMPARE(line.split(',').size(), columns);
    }
    const QImage picture(png, "PNG");
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 300 && picture.height() > 200);
    QSvgRenderer drawing(svg);
    QVERIFY(drawing.isValid());

    // A folder where the file would go: nothing is written, and the reason is given.
    QVERIFY(QDir(folder->path()).mkdir("taken.csv"));
    QVERIFY(!chart.saveCsv(folder->filePath("taken.csv")).isEmpty());
}

// The save dialog stands open while the instrument goes on passing; the file
// chosen is written.
void ReadingsTest::savingLeavesTheInstrumentRunning()
{
    ReadingsChart &chart = OpenChart();
    QToolBar *tools = chart.findChild<QToolBar *>();
    QVERIFY(tools != nullptr);
    QAction *saveCsv = nullptr;
    for (QAction *action : tools->actions()) {
        saveCsv = action->text() == "Save CSV..." ? action : saveCsv;
    }
    QVERIFY(saveCsv != nullptr);
    const QString path = folder->filePath("chosen.csv");
    uint64_t framesWithDialog = 0;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] { saveCsv->trigger(); }),
        Do([&] { framesWithDialog = form->presentedFrames(); }),
        NextPass(*form),
        NextPass(*form),
        Do([&] { framesWithDialog = form->presentedFrames() - framesWithDialog; }),
        [&] { return Answer(&chart, path); },
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(framesWithDialog >= 2);
    QVERIFY(ReadFile(path).starts_with(TraceHeader()));
}

// The GIF's file dialog, from the LCD's menu, leaves it running as well; the
// item is ticked while recording and stops it.
void ReadingsTest::recordingFromTheMenuLeavesTheInstrumentRunning()
{
    QAction *record = MenuItem(*form, "Record display as GIF...");
    QVERIFY(record != nullptr);
    auto *sign = form->findChild<QLabel *>("GifSign");
    QVERIFY(sign != nullptr);
    bool recording = false;
    const QString gif = folder->filePath("display.gif");
    const QString recorded = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] { record->trigger(); }),
        NextPass(*form),
        [&] { return Answer(form.get(), gif); },
        Do([&] { recording = record->isChecked() && sign->isVisible(); }),
        NextPass(*form),
        Do([&] { record->trigger(); }),
    });
    QVERIFY2(recorded.isEmpty(), qPrintable(recorded));
    QVERIFY(recording);
    QVERIFY(!record->isChecked());
    QVERIFY(!sign->isVisible());
    QVERIFY(DecodeLcdGif(ReadFile(gif)).error.empty());
}

// Recorded from the blank LCD before ON to the readout: the GIF starts blank,
// ends with the picture the LCD showed at the stop, and loops.
void ReadingsTest::displayIsRecordedAsAGif()
{
    DisplayRecording &recording = form->Readings->displayRecording();
    auto *sign = form->findChild<QLabel *>("GifSign");
    QVERIFY(sign != nullptr && !sign->isVisible());
    const QString path = folder->filePath("journey.gif");
    QCOMPARE(recording.start(path), QString());
    QVERIFY(sign->isVisible());
    QTest::qWait(50);  // the blank LCD long enough to be a frame
    LcdFrame last{};
    QElapsedTimer steady;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        // The last picture on the LCD long enough to be a frame.
        [&] {
            if (!steady.isValid() || form->lcdFrame() != last) {
                last = form->lcdFrame();
                steady.start();
            }
            return steady.elapsed() >= 50;
        },
        Do([&] { QCOMPARE(recording.stop(), QString()); }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!sign->isVisible());

    const DecodedGif gif = DecodeLcdGif(ReadFile(path));
    QCOMPARE(QString::fromStdString(gif.error), QString());
    QCOMPARE(gif.scale, 2);
    QVERIFY(gif.loopsForEver);
    QVERIFY(gif.frames.size() >= 2);
    QCOMPARE(gif.frames.front().picture, LcdFrame{});
    QCOMPARE(gif.frames.back().picture, last);

    // A folder where the file would go: recording does not start.
    QVERIFY(QDir(folder->path()).mkdir("taken.gif"));
    QVERIFY(!recording.start(folder->filePath("taken.gif")).isEmpty());
    QVERIFY(!recording.isRecording());
}

QTEST_MAIN(ReadingsTest)
#include "readings_test.moc"
