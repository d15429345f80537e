#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/settings.h"
#include "firmware/state/ui_state.h"
#include "tests/support/recording_panel.h"

// A setup screen as the main menu opens it: default settings, the cursor on
// DONE, not editing, AdjustStep 1 and nothing recorded yet. A fixture derives
// from it with its screen:
//
//   class TemperatureSetupTest : public SetupScreenTest {
//   protected:
//       TemperatureSetupTest() : SetupScreenTest(TemperatureSetupScreen) {}
//   };
class SetupScreenTest : public ::testing::Test {
protected:
    explicit SetupScreenTest(ScreenHandler screen) : screen(screen) {}

    void SetUp() override
    {
        ResetInstrument();
        LoadDefaultSettings();
        UiState.CurrentScreen = screen;
        UiState.CursorLine = 0;
        UiState.Editing = 0;
        UiState.AdjustStep = 1;
        Panel.events.clear();
    }

    // One pass of the screen with the key pending, on a freshly cleared
    // frame: it draws first and takes the key after.
    void Press(KeyEvent key) const { Press(key, screen); }

    // The same on a screen this one leads to, as the main loop would run it.
    static void Press(KeyEvent key, ScreenHandler other)
    {
        ClearFrame();
        UiState.CurrentScreen = other;
        UiState.PendingKey = key;
        other();
    }

    // One key on a row being edited.
    void Edit(uint8_t row, KeyEvent key) const
    {
        UiState.CursorLine = row;
        UiState.Editing = 1;
        Press(key);
    }

    ScreenHandler screen;
};
