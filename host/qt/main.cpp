// qvx7-sim: the QVX-7T instrument in a window, with its front panel.

#include <iostream>

#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/command_line.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_player.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> status = AnswerWithoutDisplay(argc, argv)) {
        return *status;
    }
    Application application(argc, argv);
    QCommandLineParser options;
    if (!ParseWindowOptions(options, application.arguments())) {
        return ExitBadCommandLine;
    }
    ResetToProgramStart();
    TForm1 form;
    form.show();
    LoadServiceCodeFor(form);
    if (options.isSet("play")) {
        // A file that cannot be played is refused with qvx7-run's messages,
        // here and in the window.
        if (QStringList errors; !form.Player->play(options.value("play"), errors)) {
            for (const QString &error : errors) {
                std::cerr << error.toLocal8Bit().constData() << "\n";
            }
        }
    }
    return application.exec();
}
