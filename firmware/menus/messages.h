#pragma once

// A notice that stays until any key: " MESSAGE " over the exclamation-mark
// icon and one or two lines of double-height text to its right. The screen
// that opens a message sets ReturnScreen first.

// Draws the notice: two lines at y 16 and 38, or `first` alone at y 26 when
// `second` is null. Then goes back to ReturnScreen on any of the five keys.
void RunMessageScreen(const char *first, const char *second = nullptr);

// The key rule of every message, for one with a layout of its own: any of the
// five keys returns to ReturnScreen, and the pending key is consumed.
void LeaveMessageOnKey();
