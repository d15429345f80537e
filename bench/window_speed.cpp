// qvx7-window-bench [SECONDS]: how many main-loop passes a second the
// instrument makes inside its window, shown on a display (`make bench` gives
// it a virtual X server). The window is switched on, and once the run-mode
// screen runs its presented frames are counted for SECONDS (5 unless given).

#include <cstdio>
#include <cstdlib>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include "firmware/state/screens.h"
#include "host/qt/application.h"
#include "host/qt/pcmain.h"

int main(int argc, char **argv)
{
    Application application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TForm1 form;
    form.show();

    QElapsedTimer clock;
    uint64_t firstFrame = 0;
    uint64_t passes = 0;
    qint64 elapsed = 0;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (UiState.CurrentScreen != RunModeScreen) {
            return;  // still the splash
        }
        if (!clock.isValid()) {
            clock.start();
            firstFrame = form.presentedFrames();
        } else if (clock.elapsed() >= seconds * 1000) {
            elapsed = clock.elapsed();
            passes = form.presentedFrames() - firstFrame;
            watch.stop();
            form.Button2->click();
            QTimer::singleShot(0, &application, &QCoreApplication::quit);
        }
    });
    watch.start();
    QTimer::singleShot(0, form.Button1, &QPushButton::click);
    application.exec();

    if (elapsed == 0) {
        std::fprintf(stderr, "qvx7-window-bench: the instrument never reached the run-mode screen\n");
        return 1;
    }
    std::printf("qvx7-window-bench: %.0f passes per second (%llu passes in %.2f s, window on %s)\n",
                static_cast<double>(passes) * 1000.0 / static_cast<double>(elapsed),
                static_cast<unsigned long long>(passes), static_cast<double>(elapsed) / 1000.0,
                qPrintable(QGuiApplication::platformName()));
    return 0;
}
