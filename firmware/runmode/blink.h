#pragma once

#include "firmware/state/ui_state.h"

// A reading in alarm blinks with the lamp's rhythm: it is drawn only while
// FlashPhase is 1. Acknowledging the alarm silences the lamp, not this.
inline bool ReadingShown(bool inAlarm)
{
    return !inAlarm || UiState.FlashPhase == 1;
}
