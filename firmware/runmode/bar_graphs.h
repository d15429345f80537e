#pragma once

// The bar graphs of the pressure pages. Each marks Pressure as an inverting
// bar, PressureMax as a marker and the active alarm values as ticks against
// the range 0..PressureSpan, or PressureSpan / 2..PressureSpan with the top
// scale. The bar blinks while the pressure is in alarm.

// Along the left edge: the bar stands at x 3 to 14, from row 61 up to row 2
// at full span, with the alarm values in tiny text beside their ticks.
void DrawVerticalBarGraph();

// Across the lower part: the bar runs in rows 50 to 53 from x 1 to x 127 at
// full span, with the scale's ends written below it.
void DrawHorizontalBarGraph();
