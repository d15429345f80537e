#pragma once

// The run-mode page while the RPM display is on: flight and Hobbs times (or
// the magneto check's title) on top, RPM in big digits (or its percentage of
// RpmSpan, or the change since the magneto check began), the pressure in big
// digits with its unit, and the temperature at the lower left. A reading in
// alarm blinks: RPM and pressure by their own alarm settings, the temperature
// by its alarm bit. Nothing blinks during the magneto check's RPM, nor the
// percent sign.
void DrawMainReadoutPage();

// The percent sign right of the fifth RPM digit, below the "RPM" caption.
void DrawPercentSign();
