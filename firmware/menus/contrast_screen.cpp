#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/settings.h"
#include "firmware/state/hooks.h"
#include "firmware/state/screens.h"

// CONTRAST: one value shown as a level bar, set with the knob or the side
// buttons. It is not a list, and keeps only the list's look and keys:
//   - no rows, no DONE row and no editing: every turn changes the contrast;
//   - the contrast moves by 2 whatever KeyFast says, and stops at its ends
//     instead of wrapping, as a picture that jumped from darkest to lightest
//     would be lost;
//   - the contrast hook runs after every turn, also one that finds the
//     contrast at its end and leaves it;
//   - select goes back to the screen that opened this one, with ADJUST
//     CONTRAST selected, and keeps the settings.

namespace {

constexpr int ContrastStep = 2;
constexpr int ContrastMax = 63;

// The bar grows two columns a step inside a frame from column 1 to 126: the
// single column 1 at 0, up to column 125 at 62.
void DrawLevelBar()
{
    FillRect(1, 15, static_cast<uint8_t>(2 * Settings.Contrast + 1), 25, PixelSet);
    DrawRect(1, 15, 126, 25, PixelSet);
}

void Adjust(int step)
{
    const int contrast = Settings.Contrast + step;
    if (contrast >= 0 && contrast <= ContrastMax) {
        Settings.Contrast = static_cast<uint8_t>(contrast);
    }
    ContrastHook();
}

}  // namespace

void ContrastScreen()
{
    DrawScreenTitle(" CONTRAST ");
    DrawLevelBar();
    DrawTextCentered(64, 40, "USE { } OR ~", 0, 0);  // up button, down button, knob
    DrawTextCentered(64, 48, "TO ADJUST THE", 0, 0);
    DrawTextCentered(64, 56, "CONTRAST", 0, 0);

    switch (UiState.PendingKey) {
    case KeyNone:
        return;
    case KeyKnobCw:
    case KeyLeft:
        Adjust(ContrastStep);
        break;
    case KeyKnobCcw:
    case KeyRight:
        Adjust(-ContrastStep);
        break;
    case KeySelect:
        UiState.CursorLine = 1;
        UiState.CurrentScreen = UiState.ReturnScreen;
        SettingsHook();
        break;
    default:
        break;
    }
    UiState.PendingKey = KeyNone;
}
