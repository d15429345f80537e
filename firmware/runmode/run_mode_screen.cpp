#include "firmware/measure/settings.h"
#include "firmware/runmode/main_readout_page.h"
#include "firmware/runmode/pressure_pages.h"
#include "firmware/runmode/run_mode_keys.h"
#include "firmware/state/screens.h"

namespace {

// With the RPM display off the instrument is a pressure gauge alone, its bar
// graph standing or lying as chosen.
void DrawReadingPage()
{
    if (Settings.RpmDisplay == 1) {
        DrawMainReadoutPage();
    } else if (Settings.BarOrientation == 1) {
        DrawPressurePageHorizontal();
    } else {
        DrawPressurePageVertical();
    }
}

}  // namespace

// The home screen: a reading page, then its keys.
void RunModeScreen()
{
    DrawReadingPage();
    HandleRunModeKey();
}
