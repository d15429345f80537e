/*
 * The one shared readings record, zero-initialized before any pass.
 */
#include "firmware/measure/readings.h"

ReadingsRecord Readings{};
