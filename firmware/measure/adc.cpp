/*
 * Serves converter reads from the simulated inputs: pressure and temperature only, every other
 * channel reads 0.
 */
#include "firmware/measure/adc.h"

#include "firmware/state/simulated_inputs.h"

uint32_t ReadAdcChannel(uint8_t channel)
{
    switch (channel) {
    case AdcPressureChannel:
        return SimulatedInputs.PressureAdcInput;
    case AdcTemperatureChannel:
        return SimulatedInputs.TemperatureAdcInput;
    default:
        return 0;
    }
}
