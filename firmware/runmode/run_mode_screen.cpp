#include "firmware/state/screens.h"

// The home screen. Its reading pages and key handling arrive with the run-mode
// display; until then it draws nothing and lets every key fall, as a screen
// that has handled it would.
void RunModeScreen()
{
    UiState.PendingKey = KeyNone;
}
