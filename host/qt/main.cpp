// qvx7-sim: the QVX-7T instrument in a window, with its front panel.

#include <iostream>

#include <QCommandLineParser>

#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_player.h"
#include "host/service_code.h"

int main(int argc, char **argv)
{
    Application application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption play("play",
                                  "Opens the window and plays FILE, a qvx7-run scenario, on its controls from the "
                                  "start (- reads standard input); its paths are relative to the working directory.",
                                  "FILE");
    options.addOption(play);
    options.process(application);

    ResetToProgramStart();
    LoadServiceCodeFromEnvironment(std::cerr);
    TForm1 form;
    form.show();
    if (options.isSet(play)) {
        // A file that cannot be played is refused with qvx7-run's messages,
        // here and in the window.
        if (QStringList errors; !form.Player->play(options.value(play), errors)) {
            for (const QString &error : errors) {
                std::cerr << error.toLocal8Bit().constData() << "\n";
            }
        }
    }
    return application.exec();
}
