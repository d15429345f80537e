// qvx7-window-bench [SECONDS [JSON-FILE [chart]]]: how many main-loop passes a
// second the instrument makes inside its window, shown on a display (`make
// bench` gives it a virtual X server). The sliders are set to a cruise setting
// and the window switched on; once the run-mode screen runs, its presented
// frames and the LCD image's repaints are counted for SECONDS (10 unless
// given). Prints the pace, the repaints per presented frame and the largest
// resident size the program reached, and writes them to JSON-FILE when one is
// named. With "chart", the readings chart is open beside the window, opened
// from the LCD's menu, sampling and redrawing as the run goes.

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

// Counts the paint events of one control.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *control) : QObject(control) { control->installEventFilter(this); }

    uint64_t paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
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
    auto *lcdPaints = new PaintCounter(form.Image1);

    QElapsedTimer clock;
    uint64_t firstFrame = 0;
    uint64_t firstPaint = 0;
    uint64_t passes = 0;
    uint64_t paints = 0;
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
            firstPaint = lcdPaints->paints;
        } else if (clock.elapsed() >= seconds * 1000) {
            elapsed = clock.elapsed();
            processor = ProcessorMilliseconds() - processorStart;
            passes = form.presentedFrames() - firstFrame;
            paints = lcdPaints->paints - firstPaint;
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
    const double paintsPerFrame = static_cast<double>(paints) / static_cast<double>(passes);
    const long peakKilobytes = PeakResidentKilobytes();
    std::printf("qvx7-window-bench: %.0f passes per second (%llu passes in %.2f s, window on %s%s), "
                "%.0f per processor second, %.3f repaints of the LCD per frame, peak resident size %ld kB\n",
                passesPerSecond, static_cast<unsigned long long>(passes), static_cast<double>(elapsed) / 1000.0,
                qPrintable(QGuiApplication::platformName()), withChart ? ", the readings chart open" : "",
                passesPerProcessorSecond, paintsPerFrame, peakKilobytes);
    if (jsonFile != nullptr) {
        const nlohmann::json figures = {
            {"passes_per_second", passesPerSecond},
            {"passes_per_cpu_second", passesPerProcessorSecond},
            {"chart_open", withChart},
            {"lcd_repaints_per_frame", paintsPerFrame},
            {"peak_rss_kb", peakKilobytes},
            {"seconds", static_cast<double>(elapsed) / 1000.0},
            {"platform", QGuiApplication::platformName().toStdString()},
        };
        std::ofstream(jsonFile) << figures.dump(2) << '\n';
    }
    return 0;
}
