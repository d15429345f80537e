// qvx7-sim: the QVX-7T instrument in a window, with its front panel.

#include <iostream>

#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/pcmain.h"
#include "host/service_code.h"

int main(int argc, char **argv)
{
    Application application(argc, argv);
    ResetToProgramStart();
    LoadServiceCodeFromEnvironment(std::cerr);
    TForm1 form;
    form.show();
    return application.exec();
}
