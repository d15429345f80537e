// qvx7-sim: the QVX-7T instrument in a window, with its front panel.

#include <iostream>

#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/command_line.h"
#include "host/qt/pcmain.h"
#include "host/service_code.h"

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
    LoadServiceCodeFromEnvironment(std::cerr);
    TForm1 form;
    form.show();
    return application.exec();
}
