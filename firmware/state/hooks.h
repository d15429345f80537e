#pragma once

// Points where the real instrument drives its hardware (contrast, backlight,
// alarm output, non-volatile storage). The logic calls them at fixed places;
// in the simulator they do nothing, and tests link recording versions.
void ContrastHook();
void BacklightOnHook();
void BacklightOffHook();
void AlarmOutputOnHook();
void AlarmOutputOffHook();
void SettingsHook();
void ExtremesResetHook();
void HobbsHook();
void FlightHook();
