#include "firmware/state/alarms.h"

uint8_t AlarmFlags = 0;
uint8_t AlarmAcknowledged = 0;

void UpdateAlarmBit(uint8_t bit, bool conditionHolds)
{
    if (conditionHolds) {
        AlarmFlags |= bit;
    } else {
        // Forgetting the acknowledgement makes the next occurrence flash again.
        AlarmFlags &= static_cast<uint8_t>(~bit);
        AlarmAcknowledged &= static_cast<uint8_t>(~bit);
    }
}
