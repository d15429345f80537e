#include "firmware/runmode/run_mode_keys.h"
#include "firmware/state/screens.h"

// The home screen. Its reading pages arrive with the run-mode display; until
// then it draws nothing and acts on its keys.
void RunModeScreen()
{
    HandleRunModeKey();
}
