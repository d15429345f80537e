#include "firmware/measure/rpm.h"

#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/panel.h"
#include "firmware/state/simulated_inputs.h"

namespace {

// The highest speed the instrument shows.
constexpr uint32_t RpmLimit = 19999;

// Periods are counted in 32 us steps; 45000 of them is 1.44 s between pulses,
// slower than any engine that is still turning.
constexpr uint32_t StoppedPeriod = 45000;

uint32_t MeasureRaw()
{
    SimulatedInputsRecord &in = SimulatedInputs;
    if (Settings.RpmMeasureMode != RpmMeasureTime) {
        // Two windows a second, sixty seconds a minute, pulses per rev in tenths.
        return in.RpmLatchedPulses * 1200 / Settings.PulsesPerRev;
    }
    if (in.RpmPeriodInput > StoppedPeriod) {
        in.RpmPeriodInput = 0;
        return 0;
    }
    return in.RpmPeriodInput == 0 ? 0 : Readings.RpmPeriodConstant / in.RpmPeriodInput;
}

uint32_t BandThreshold()
{
    return Settings.RpmFilter == RpmFilterSpan ? Settings.RpmSpan * 5 : Settings.RpmFilter * 10u;
}

// Averages readings that stay within the band around the previous average; a
// real change of speed, or a speed too low to average, restarts the average
// at the new reading so the display follows it at once.
void Average(uint32_t raw)
{
    ReadingsRecord &r = Readings;
    if (Settings.RpmFilter >= RpmFilterOff) {
        r.RpmAverage = raw;  // the ring keeps what it holds for the band filters
        return;
    }
    const uint32_t band = BandThreshold();
    const uint32_t previous = r.RpmAverage;
    if (previous < band || raw <= band || raw > previous + band || raw < previous - band) {
        r.RpmHistoryCount = 0;
        r.RpmHistoryIndex = 0;
    }
    r.RpmHistory[r.RpmHistoryIndex] = raw;
    r.RpmHistoryIndex = static_cast<uint8_t>((r.RpmHistoryIndex + 1) % RpmHistorySize);
    if (r.RpmHistoryCount < RpmHistorySize) {
        ++r.RpmHistoryCount;
    }
    uint32_t sum = 0;
    for (int i = 0; i < r.RpmHistoryCount; ++i) {
        sum += r.RpmHistory[i];
    }
    r.RpmAverage = sum / r.RpmHistoryCount;
}

}  // namespace

void ComputeRpmPeriodConstant()
{
    // 60 s in 32 us counts is 1875000 = 600 × 3125, per pulse per revolution.
    Readings.RpmPeriodConstant = ((60000 / Settings.PulsesPerRev) / 10) * 3125;
}

bool RpmInAlarm()
{
    const SettingsRecord &s = Settings;
    const uint32_t rpm = Readings.Rpm;
    return (s.RpmLowAlarmOn == 1 && rpm < s.RpmLowAlarm) || (s.RpmHighAlarmOn == 1 && rpm > s.RpmHighAlarm);
}

void UpdateRpm()
{
    ReadingsRecord &r = Readings;

    SampleRpmSlider();
    uint32_t raw = MeasureRaw();
    if (raw > RpmLimit) {
        raw = RpmLimit;
    }
    Average(raw);

    r.Rpm = r.RpmAverage;
    if (r.Rpm > r.RpmMax) {
        r.RpmMax = r.Rpm;
    }
    UpdateAlarmBit(AlarmRpm, RpmInAlarm());
}
