/*
 * Tests the host's front-panel handlers, which stand in for the instrument's buttons, sliders and
 * timers. Clicks write a key into UiState.PendingKey, and the converter sliders write
 * SimulatedInputs and the panel's labels together. The RPM slider is read only when
 * SampleRpmSlider runs. The timer handlers drive FlashPhase, MagCheckCountdown, SecondTick and the
 * latching of RPM pulses. All of this is shared global state, which ResetInstrument restores
 * before each test.
 */
#include "host/frontpanel.h"

#include <gtest/gtest.h>

#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "tests/support/recording_panel.h"

namespace {

class FrontPanelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetInstrument(); }
};

TEST_F(FrontPanelTest, EachClickGivesItsKey)
{
    const struct {
        void (*click)();
        KeyEvent key;
    } cases[] = {
        {Image5Click, KeySelect}, {Button3Click, KeyKnobCw}, {Button4Click, KeyKnobCcw},
        {Image3Click, KeyLeft},   {Image6Click, KeyRight},
    };
    for (const auto &c : cases) {
        // The key is cleared before each click because a click does not overwrite a key that is
        // still pending.
        UiState.PendingKey = KeyNone;
        c.click();
        EXPECT_EQ(UiState.PendingKey, c.key);
    }
}

TEST_F(FrontPanelTest, FirstClickWinsUntilConsumed)
{
    // Right is taken first, and the later clicks are dropped. Writing KeyNone consumes the key,
    // after which the next click registers.
    Image6Click();
    Image5Click();
    Button3Click();
    EXPECT_EQ(UiState.PendingKey, KeyRight);
    UiState.PendingKey = KeyNone;
    Image5Click();
    EXPECT_EQ(UiState.PendingKey, KeySelect);
}

TEST_F(FrontPanelTest, ConverterSlidersSetInputAndLabelAtOnce)
{
    TrackBar1Change(1472);
    TrackBar3Change(2048);
    EXPECT_EQ(SimulatedInputs.PressureAdcInput, 1472u);
    EXPECT_EQ(Panel.Label(ValueLabel::Pressure), 1472u);
    EXPECT_EQ(SimulatedInputs.TemperatureAdcInput, 2048u);
    EXPECT_EQ(Panel.Label(ValueLabel::Temperature), 2048u);
}

TEST_F(FrontPanelTest, RpmSliderIsSampledOnlyWhenAsked)
{
    Panel.rpmSlider = 300;
    // Moving the slider alone changes neither the inputs nor the label.
    EXPECT_EQ(Panel.Label(ValueLabel::Rpm), 0u) << "the RPM label waits for a loop pass";
    SampleRpmSlider();
    EXPECT_EQ(SimulatedInputs.RpmPulseInput, 300u);
    EXPECT_EQ(SimulatedInputs.RpmPeriodInput, 6000u);
    EXPECT_EQ(Panel.Label(ValueLabel::Rpm), 300u);
}

TEST_F(FrontPanelTest, PulseWindowLatchesAndRestarts)
{
    Panel.rpmSlider = 300;
    SampleRpmSlider();
    // The first tick latches the 300 pulses and restarts the count at zero. With no sample in
    // between, the second tick latches zero.
    Timer2Timer();
    EXPECT_EQ(SimulatedInputs.RpmLatchedPulses, 300u);
    EXPECT_EQ(SimulatedInputs.RpmPulseInput, 0u);
    Timer2Timer();  // no pass ran in between
    EXPECT_EQ(SimulatedInputs.RpmLatchedPulses, 0u);
}

TEST_F(FrontPanelTest, FlashPhaseTogglesOnEveryEleventhTick)
{
    std::vector<int> toggles;
    uint8_t last = UiState.FlashPhase;
    // In 44 ticks the phase toggles four times, at ticks 11, 22, 33 and 44, so it ends back at 0.
    for (int tick = 1; tick <= 44; ++tick) {
        Timer1Timer();
        if (UiState.FlashPhase != last) {
            toggles.push_back(tick);
            last = UiState.FlashPhase;
        }
    }
    EXPECT_EQ(toggles, (std::vector<int>{11, 22, 33, 44}));
    EXPECT_EQ(UiState.FlashPhase, 0);
}

TEST_F(FrontPanelTest, MagnetoCountFallsEveryTwentiethTickAndStopsAtZero)
{
    UiState.MagCheckCountdown = 2;
    std::vector<int> falls;
    // From 2, the count drops at ticks 20 and 40 and then stays at 0 for the remaining 40 ticks.
    for (int tick = 1; tick <= 80; ++tick) {
        const uint8_t before = UiState.MagCheckCountdown;
        Timer1Timer();
        if (UiState.MagCheckCountdown != before) {
            falls.push_back(tick);
        }
    }
    EXPECT_EQ(falls, (std::vector<int>{20, 40}));
    EXPECT_EQ(UiState.MagCheckCountdown, 0);
}

TEST_F(FrontPanelTest, SecondTickIsAFlagNotACount)
{
    // Two ticks still leave SecondTick at 1: it is set, not incremented.
    SecondTimerTick();
    SecondTimerTick();
    EXPECT_EQ(UiState.SecondTick, 1);
}

}  // namespace
