// qvx7-sim.html: the QVX-7T instrument in a web browser, with its front panel.

#include "host/program_start.h"
#include "host/web/web_panel.h"

int main()
{
    ResetToProgramStart();
    RunPage();
}
