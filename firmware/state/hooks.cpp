#include "firmware/state/hooks.h"

// The simulator has no hardware behind these.
void ContrastHook() {}
void BacklightOnHook() {}
void BacklightOffHook() {}
void AlarmOutputOnHook() {}
void AlarmOutputOffHook() {}
void SettingsHook() {}
void ExtremesResetHook() {}
void HobbsHook() {}
void FlightHook() {}
