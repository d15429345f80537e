#pragma once

#include "firmware/measure/pressure.h"
#include "firmware/menus/list_screen.h"

// The limits of the pressure span and of both pressure alarm values, one pair
// per Settings.PressureUnit in that unit's fixed point. They are about the
// same pressures in every unit (250 to 2500 millibar), rounded as each unit
// prints them; the atm maximum is the same number as the kg/cm2 one.
inline constexpr ListLimits PressureSettingLimits[PressureUnitCount] = {
    {250, 2500},  // mB
    {25, 250},    // bar
    {36, 362},    // PSI
    {25, 254},    // kg/cm2
    {73, 738},    // "Hg
    {187, 1875},  // mmHg
    {25, 250},    // KPA
    {24, 254},    // atm
};

// The limits of the current unit. A unit outside the table leaves pressures
// in millibar, so it takes the millibar limits.
ListLimits PressureLimitsNow();

// Brings the span and both alarm values into the current unit's limits: each
// lowered to the maximum first, then each raised to the minimum. A change of
// unit converts nothing, so this is what keeps them valid afterwards; the
// pressure list runs it at the start of every pass.
void ClampPressureSettings();
