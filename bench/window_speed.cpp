// qvx7-window-bench [SECONDS [JSON-FILE [chart]]]: how many main-loop passes a
// second the instrument makes inside its window, shown on a display (`make
// bench` gives it a virtual X server). The sliders are set to a cruise setting
// and the window switched on; once the run-mode screen runs, its presented
// frames and the LCD image's repaints are counted for SECONDS (10 unless
// given). The readings are settled and nothing is in alarm, so nothing blinks
// and most frames are the frame before them again: the LCD should be painted
// only after a frame that changed its picture. A repaint with no such frame
// since the one before is a repaint of an unchanged frame. Prints the pace,
// the repaints per unchanged frame and the largest resident size the program
// reached, and writes them to JSON-FILE when one is named. With "chart", the
// readings chart is open beside the window, opened from the LCD's menu,
// sampling and redrawing as the run goes.

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "firmware/state/screens.h"
#include "host/qt/application.h"
#include "host/qt/controls.h"
#include "host/qt/pcmain.h"

namespace {

// Counts the LCD image's paint events, and those that came with no frame
// changing its picture since the paint before.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(TForm1 &form) : QObject(form.Image1), form_(form) { form.Image1->installEventFilter(this); }

    uint64_t paints = 0;
    uint64_t needless = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            needless += form_.changedFrames() == changedAtLastPaint_ ? 1 : 0;
            changedAtLastPaint_ = form_.changedFrames();
        }
        return false;
    }

private:
    const TForm1 &form_;
    uint64_t changedAtLastPaint_ = 0;
};

// The process's processor time, in milliseconds: a busy machine slows the
// wall-clock pace, not the passes made per unit of it.
double ProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const char *jsonFile = argc > 2 ? argv[2] : nullptr;
    const bool withChart = argc > 3 && std::strcmp(argv[3], "chart") == 0;
    TForm1 form;
    form.show();
    if (withChart) {
        for (QAction *item : form.Image1->actions()) {
            if (item->text() == "Readings chart") {
                item->trigger();
            }
        }
    }
    form.TrackBar1->setValue(1472);  // 1012 millibar
    form.TrackBar2->setValue(120);   // 2400 RPM
    form.TrackBar3->setValue(2408);  // 21 degrees Celsius
    auto *lcdPaints = new PaintCounter(form);

    QElapsedTimer clock;
    uint64_t firstFrame = 0;
    uint64_t firstChange = 0;
    uint64_t firstPaint = 0;
    uint64_t firstNeedless = 0;
    uint64_t passes = 0;
    uint64_t changes = 0;
    uint64_t paints = 0;
    uint64_t needless = 0;
    qint64 elapsed = 0;
    double processorStart = 0;
    double processor = 0;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (UiState.CurrentScreen != RunModeScreen) {
            return;  // still the splash
        }
        if (!clock.isValid()) {
            clock.start();
            processorStart = ProcessorMilliseconds();
            firstFrame = form.presentedFrames();
            firstChange = form.changedFrames();
            firstPaint = lcdPaints->paints;
            firstNeedless = lcdPaints->needless;
        } else if (clock.elapsed() >= seconds * 1000) {
            elapsed = clock.elapsed();
            processor = ProcessorMilliseconds() - processorStart;
            passes = form.presentedFrames() - firstFrame;
            changes = form.changedFrames() - firstChange;
            paints = lcdPaints->paints - firstPaint;
            needless = lcdPaints->needless - firstNeedless;
            watch.stop();
            form.Button2->click();
            QTimer::singleShot(0, &application, &QCoreApplication::quit);
        }
    });
    watch.start();
    QTimer::singleShot(0, form.Button1, &QPushButton::click);
    application.exec();

    if (elapsed == 0 || passes == 0) {
        std::fprintf(stderr, "qvx7-window-bench: the instrument never reached the run-mode screen\n");
        return 1;
    }
    const double passesPerSecond = static_cast<double>(passes) * 1000.0 / static_cast<double>(elapsed);
    const double passesPerProcessorSecond = static_cast<double>(passes) * 1000.0 / processor;
    const uint64_t unchanged = passes - changes;
    const double needlessPerUnchanged =
        unchanged == 0 ? 0.0 : static_cast<double>(needless) / static_cast<double>(unchanged);
    const long peakKilobytes = PeakResidentKilobytes();
    std::printf("qvx7-window-bench: %.0f passes per second (%llu passes in %.2f s, window on %s%s), "
                "%.0f per processor second; %llu frames changed the LCD, which was painted %llu times, %llu of "
                "them with no change since the paint before; peak resident size %ld kB\n",
                passesPerSecond, static_cast<unsigned long long>(passes), static_cast<double>(elapsed) / 1000.0,
                qPrintable(QGuiApplication::platformName()), withChart ? ", the readings chart open" : "",
                passesPerProcessorSecond, static_cast<unsigned long long>(changes),
                static_cast<unsigned long long>(paints), static_cast<unsigned long long>(needless), peakKilobytes);
    if (jsonFile != nullptr) {
        const nlohmann::json figures = {
            {"passes_per_second", passesPerSecond},
            {"passes_per_cpu_second", passesPerProcessorSecond},
            {"chart_open", withChart},
            {"passes", passes},
            {"changed_frames", changes},
            {"lcd_repaints", paints},
            {"lcd_repaints_per_unchanged_frame", needlessPerUnchanged},
            {"peak_rss_kb", peakKilobytes},
            {"seconds", static_cast<double>(elapsed) / 1000.0},
            {"platform", QGuiApplication::platformName().toStdString()},
        };
        std::ofstream(jsonFile) << figures.dump(2) << '\n';
    }
    return 0;
}
