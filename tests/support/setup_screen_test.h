#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/settings.h"
#include "firmware/state/ui_state.h"
#include "tests/support/recording_panel.h"

// A fixture for a setup screen, one pass at a time. Each test starts as the
// main menu opens the screen: default settings, the cursor on DONE, not
// editing, AdjustStep 1, and no hook recorded yet.
template <ScreenHandler Screen>
class SetupScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        LoadDefaultSettings();
        UiState.CurrentScreen = Screen;
        UiState.CursorLine = 0;
        UiState.Editing = 0;
        UiState.AdjustStep = 1;
        Panel.events.clear();
    }

    // One pass of the screen with the key pending, on a freshly cleared frame.
    static void Press(KeyEvent key, ScreenHandler screen = Screen)
    {
        ClearFrame();
        UiState.CurrentScreen = screen;
        UiState.PendingKey = key;
        screen();
    }

    // One key while the row is being edited.
    static void Edit(uint8_t row, KeyEvent key, uint8_t adjustStep = 1)
    {
        UiState.CursorLine = row;
        UiState.Editing = 1;
        UiState.AdjustStep = adjustStep;
        Press(key);
    }
};
