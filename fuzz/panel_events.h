#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/scenario.h"

// The instrument fuzzer's input: a stream of front-panel events, one opcode
// byte each (taken modulo the number of opcodes) and its operand bytes. A
// stream that ends inside an operand ends there.
//
//   opcode           operands               event
//   0..4             -                      select, clockwise, anticlockwise, left, right
//   5, 6, 7          position (2 bytes, LE) pressure, RPM, temperature slider, modulo 4097
//   8, 9             state (1 byte, bit 0)  Calibrate, KeyFast check box
//   10, 11           -                      ON, OFF
//   12               count (1 byte)         count % 16 + 1 main-loop passes (or splash frames)
//   13, 14, 15       -                      one Timer1Timer, Timer2Timer or SecondTimerTick
//   16               -                      a second of timer ticks at their instants:
//                                           10 Timer1Timer, 2 Timer2Timer, 1 SecondTimerTick
enum PanelOpcode : uint8_t {
    OpSelect, OpClockwise, OpAnticlockwise, OpLeft, OpRight,
    OpPressureSlider, OpRpmSlider, OpTemperatureSlider,
    OpCalibrate, OpKeyFast,
    OpOn, OpOff,
    OpPasses,
    OpTimer1, OpTimer2, OpSecondTick,
    OpSecond,
    PanelOpcodeCount,
};

constexpr uint32_t SliderPositions = 4097;
constexpr int MostPassesAtOnce = 16;

// The events of a scenario in this form, for the fuzzer's seed corpus:
// every input it makes becomes the event of the same effect, and waits and
// passes become passes and timer ticks.
std::vector<uint8_t> EncodeScenario(const Scenario &scenario);
