#include "firmware/menus/main_menu.h"

#include "firmware/graphics/icons.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/menus/menu_drawing.h"
#include "firmware/state/hooks.h"
#include "firmware/state/screens.h"

namespace {

// One item at a time: its name in large letters, in one or two lines, beside
// its icon, and the screen select opens.
struct MenuItem {
    const char *First;
    const char *Second;  // null: the first line stands alone, in the middle
    uint8_t Icon;
    ScreenHandler Opens;
};

constexpr MenuItem Items[] = {
    {"EXIT", "MENU", 1, RunModeScreen},
    {"FLIGHT", "LOG", 0, FlightLogScreen},
    {"DISPLAY", "SETUP", 2, DisplaySetupScreen},
    {"HOBBS", "METER", 6, HobbsMeterScreen},
    {"RPM", "SETUP", 7, RpmSetupScreen},
    {"PRESSURE", "SETUP", 4, PressureSetupScreen},
    {"TEMP", "SETUP", 13, TemperatureSetupScreen},
    {"ADC", "VALUES", 11, AdcValuesScreen},
    {"CALIBRATE", nullptr, 10, CalibrateScreen},
};
static_assert(sizeof Items / sizeof Items[0] == MenuItemCalibrate + 1);

constexpr uint8_t TextCentre = 84;  // the middle of the area right of the icon

// The calibration items are offered only while the Calibrate box is ticked.
uint8_t LastItem()
{
    return UiState.CalibrateMode == 1 ? MenuItemCalibrate : MenuItemTemperatureSetup;
}

void DrawItem(const MenuItem &item)
{
    if (item.Second == nullptr) {
        DrawTextCentered(TextCentre, 26, item.First, 1, 0);
    } else {
        DrawTextCentered(TextCentre, 18, item.First, 1, 0);
        DrawTextCentered(TextCentre, 36, item.Second, 1, 0);
    }
    DrawIcon(item.Icon);
}

void Open(uint8_t index)
{
    if (index == MenuItemExit) {
        SettingsHook();  // leaving the menu is when the settings are kept
    }
    UiState.CurrentScreen = Items[index].Opens;
    UiState.CursorLine = 0;
    UiState.Editing = 0;
}

}  // namespace

void MainMenuScreen()
{
    DrawScreenTitle(" MAIN MENU ");
    DrawScrollBar(UiState.CursorLine, static_cast<uint8_t>(LastItem() + 1));
    // An item left shown when the Calibrate box is cleared stays shown and
    // can still be opened; only the next-item keys stop short of it.
    const bool onItem = UiState.CursorLine <= MenuItemCalibrate;
    if (onItem) {
        DrawItem(Items[UiState.CursorLine]);
    }

    const KeyEvent key = UiState.PendingKey;
    if (key == KeyNone) {
        return;
    }
    if (key == KeySelect && onItem) {
        Open(UiState.CursorLine);
    } else if ((key == KeyKnobCw || key == KeyRight) && UiState.CursorLine < LastItem()) {
        ++UiState.CursorLine;
    } else if ((key == KeyKnobCcw || key == KeyLeft) && UiState.CursorLine > 0) {
        --UiState.CursorLine;
    }
    UiState.PendingKey = KeyNone;
}
