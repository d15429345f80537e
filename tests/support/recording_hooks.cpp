/*
 * Defines each firmware hook as a function that only appends its own name to Panel.events, so
 * tests can check which hooks ran and in what order.
 */
#include "firmware/state/hooks.h"
#include "tests/support/recording_panel.h"

#define QVX7_RECORDING_HOOK(name) \
    void name() { Panel.events.push_back(#name); }

QVX7_RECORDING_HOOK(ContrastHook)
QVX7_RECORDING_HOOK(BacklightOnHook)
QVX7_RECORDING_HOOK(BacklightOffHook)
QVX7_RECORDING_HOOK(AlarmOutputOnHook)
QVX7_RECORDING_HOOK(AlarmOutputOffHook)
QVX7_RECORDING_HOOK(SettingsHook)
QVX7_RECORDING_HOOK(ExtremesResetHook)
QVX7_RECORDING_HOOK(HobbsHook)
QVX7_RECORDING_HOOK(FlightHook)
