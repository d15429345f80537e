/*
 * The one UI state record, value-initialised, so CurrentScreen starts null.
 */
#include "firmware/state/ui_state.h"

UiStateRecord UiState{};
