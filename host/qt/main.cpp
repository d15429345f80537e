// qvx7-sim: the QVX-7T instrument in a window, with its front panel.

#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/pcmain.h"

int main(int argc, char **argv)
{
    Application application(argc, argv);
    ResetToProgramStart();
    TForm1 form;
    form.show();
    LoadServiceCodeFor(form);
    return application.exec();
}
