/*
 * The single record of simulated inputs, zero at program start.
 */
#include "firmware/state/simulated_inputs.h"

SimulatedInputsRecord SimulatedInputs{};
