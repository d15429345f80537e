// The acknowledgement rules every channel shares: its bit is raised while its
// condition holds, an acknowledgement lasts only as long as the condition,
// and the other channels' bits are never touched.

#include <gtest/gtest.h>

#include "firmware/measure/pressure.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/rpm.h"
#include "firmware/measure/settings.h"
#include "firmware/measure/temperature.h"
#include "firmware/state/alarms.h"
#include "firmware/state/simulated_inputs.h"
#include "tests/support/recording_panel.h"

namespace {

struct Channel {
    const char *name;
    uint8_t bit;
    void (*update)();
    uint32_t SimulatedInputsRecord::*input;
    uint32_t alarming, normal;  // input values with the default limits
};

const Channel Channels[] = {
    {"pressure", AlarmPressure, UpdatePressure, &SimulatedInputsRecord::PressureAdcInput, 0, 1472},  // 0, 1013 mbar
    {"temperature", AlarmTemperature, UpdateTemperature, &SimulatedInputsRecord::TemperatureAdcInput, 0,
     2236},                                                                                   // -273, 0 C
    {"RPM", AlarmRpm, UpdateRpm, &SimulatedInputsRecord::RpmLatchedPulses, 300, 100},  // 6000, 2000 RPM
};

TEST(ChannelAlarmTest, AcknowledgementLastsUntilTheConditionEnds)
{
    for (const Channel &c : Channels) {
        SCOPED_TRACE(c.name);
        ResetInstrument();
        LoadDefaultSettings();
        ComputeRpmPeriodConstant();
        const uint8_t others = static_cast<uint8_t>(~c.bit & (AlarmPressure | AlarmRpm | AlarmTemperature));
        AlarmFlags = others;
        AlarmAcknowledged = others;

        const auto pass = [&c](uint32_t input) {
            SimulatedInputs.*c.input = input;
            c.update();
        };

        pass(c.alarming);
        EXPECT_EQ(AlarmFlags, others | c.bit);
        EXPECT_EQ(AlarmAcknowledged, others);

        AlarmAcknowledged |= c.bit;  // a key on the run-mode screen
        pass(c.alarming);
        EXPECT_EQ(AlarmFlags, others | c.bit);
        EXPECT_EQ(AlarmAcknowledged, others | c.bit) << "stays acknowledged while the condition holds";

        pass(c.normal);
        EXPECT_EQ(AlarmFlags, others);
        EXPECT_EQ(AlarmAcknowledged, others) << "the acknowledgement ends with the condition";

        pass(c.alarming);
        EXPECT_EQ(AlarmFlags, others | c.bit);
        EXPECT_EQ(AlarmAcknowledged, others) << "a new occurrence is unacknowledged";
    }
}

}  // namespace
