#include "firmware/measure/settings.h"
#include "firmware/menus/list_screen.h"
#include "firmware/menus/main_menu.h"
#include "firmware/state/hooks.h"
#include "firmware/state/screens.h"

// DISPLAY SETUP: the way to the contrast, the backlight, and the bar graph's
// orientation. The bar graph pages are shown only while RPM is not, so the
// BAR row exists only then.

namespace {

void OpenContrast()
{
    UiState.CursorLine = 0;
    UiState.ReturnScreen = DisplaySetupScreen;
    UiState.CurrentScreen = ContrastScreen;
}

// The light follows the switch at once, not only on the main loop's next pass.
void BacklightChanged()
{
    if (Settings.Backlight == 1) {
        BacklightOnHook();
    } else {
        BacklightOffHook();
    }
}

constexpr ListRow Rows[] = {
    Action("ADJUST CONTRAST", OpenContrast),
    Toggle("BACKLIGHT: ", &Settings.Backlight).Then(BacklightChanged),
    Toggle("BAR: ", &Settings.BarOrientation, "VERTICAL", "HORIZONTAL").ShownUnless(&Settings.RpmDisplay),
};

constexpr ListScreen DisplaySetup{" DISPLAY SETUP ", MenuItemDisplaySetup, Rows};

}  // namespace

void DisplaySetupScreen()
{
    RunListScreen(DisplaySetup);
}
