#pragma once

// The run-mode pages of the instrument used as a pressure gauge alone (RPM
// display off): the pressure in huge digits with its unit, the maximum since
// the last reset, and a bar graph. The digits and the bar blink while the
// pressure is in alarm; the unit and the maximum never do.

// The bar graph stands along the left edge (BarOrientation 0).
void DrawPressurePageVertical();

// The bar graph runs across the lower part (BarOrientation 1).
void DrawPressurePageHorizontal();
