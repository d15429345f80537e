#include "firmware/menus/messages.h"

#include "firmware/graphics/icons.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/state/screens.h"

namespace {

constexpr uint8_t ExclamationIcon = 5;
constexpr uint8_t TextCentre = 84;  // the middle of the area right of the icon

}  // namespace

void RunMessageScreen(const char *first, const char *second)
{
    DrawScreenTitle(" MESSAGE ");
    DrawIcon(ExclamationIcon);
    if (second == nullptr) {
        DrawTextCentered(TextCentre, 26, first, 1, 0);
    } else {
        DrawTextCentered(TextCentre, 16, first, 1, 0);
        DrawTextCentered(TextCentre, 38, second, 1, 0);
    }
    LeaveMessageOnKey();
}

void LeaveMessageOnKey()
{
    const KeyEvent key = UiState.PendingKey;
    if (key >= KeySelect && key <= KeyRight) {
        // A message opened without a screen to go back to leads home rather
        // than nowhere.
        UiState.CurrentScreen = UiState.ReturnScreen != nullptr ? UiState.ReturnScreen : RunModeScreen;
    }
    UiState.PendingKey = KeyNone;
}

void DoneMessage()
{
    RunMessageScreen("DONE");
}
