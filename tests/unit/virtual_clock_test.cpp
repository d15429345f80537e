/*
 * Checks that VirtualClock runs the firmware's periodic work at exact multiples of each period,
 * whether it is reached in small steps or in one long step. It also checks that Later caps a
 * future time at VirtualClock::Last instead of passing or wrapping it.
 */
#include "host/headless/virtual_clock.h"

#include <gtest/gtest.h>

#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/program_start.h"

namespace {

class VirtualClockTest : public ::testing::Test {
protected:
    // The counters and inputs checked here are globals, so each test starts from program start or
    // it would see the ticks of the test before.
    void SetUp() override { ResetToProgramStart(); }

    VirtualClock clock;
};

TEST_F(VirtualClockTest, TicksFallAtExactMultiplesOfTheirPeriods)
{
    EXPECT_EQ(clock.NextTick(), 100u);
    // 99 is one short of the first 100 tick, so nothing has run yet.
    clock.AdvanceTo(99);
    EXPECT_EQ(Timer1FlashCounter, 0);
    clock.AdvanceTo(100);
    EXPECT_EQ(Timer1FlashCounter, 1);
    EXPECT_EQ(clock.NextTick(), 200u);

    SimulatedInputs.RpmPulseInput = 300;
    // The latch falls on 500, the fifth 100 tick; until then the 300 pulses stay in the input.
    clock.AdvanceTo(499);
    EXPECT_EQ(SimulatedInputs.RpmLatchedPulses, 0u);
    clock.AdvanceTo(500);
    EXPECT_EQ(SimulatedInputs.RpmLatchedPulses, 300u);
    EXPECT_EQ(SimulatedInputs.RpmPulseInput, 0u);

    clock.AdvanceTo(999);
    EXPECT_EQ(UiState.SecondTick, 0);
    clock.AdvanceTo(1000);
    EXPECT_EQ(UiState.SecondTick, 1);
    EXPECT_EQ(clock.Now(), 1000u);
}

TEST_F(VirtualClockTest, OneLongStepRunsEveryTickOnTheWay)
{
    clock.AdvanceTo(2199);
    EXPECT_EQ(UiState.FlashPhase, 1) << "the 11th tick turned it on, the 22nd has not come";
    EXPECT_EQ(Timer1FlashCounter, 10);
    EXPECT_EQ(Timer1SlowCounter, 1) << "21 ticks: the slow count started again at the 20th";
    EXPECT_EQ(clock.NextTick(), 2200u);
    clock.AdvanceTo(2200);
    EXPECT_EQ(UiState.FlashPhase, 0);
}

TEST_F(VirtualClockTest, ATimeTooFarToCountEndsAtTheLastInstant)
{
    // Later adds to Now, here 0, and gives Last wherever the sum would reach beyond it.
    EXPECT_EQ(clock.Later(250), 250u);
    EXPECT_EQ(clock.Later(UINT64_MAX), VirtualClock::Last);
    clock.AdvanceTo(1500);
    EXPECT_EQ(clock.Later(VirtualClock::Last - 1500), VirtualClock::Last);
    EXPECT_EQ(clock.Later(VirtualClock::Last - 1499), VirtualClock::Last) << "a sum that would pass it";
    EXPECT_EQ(clock.Later(UINT64_MAX - 1000), VirtualClock::Last) << "a sum that would wrap";
}

}  // namespace
