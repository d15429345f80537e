#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// Virtual milliseconds since program start, and the front panel's three
// periodic ticks: Timer1Timer every 100 ms, Timer2Timer every 500 ms and
// SecondTimerTick every second. Each tick falls at an exact multiple of its
// period from program start, whether the instrument is on or off.
class VirtualClock {
public:
    VirtualClock();

    uint64_t Now() const { return now_; }

    // The clock's last instant, which leaves its timers room for one more
    // period: every sum of the clock stays within 64 bits.
    static constexpr uint64_t Last = UINT64_MAX - 1000;

    // The instant `duration` from now, or the last instant for one too far.
    uint64_t Later(uint64_t duration) const { return now_ + std::min(duration, Last - now_); }

    // The instant of the next tick still to come.
    uint64_t NextTick() const;

    // Moves to `instant`, no later than Last, running the handler of every
    // tick due up to and including it, in time order; ticks of the same
    // instant run in the order Timer1Timer, Timer2Timer, SecondTimerTick.
    void AdvanceTo(uint64_t instant);

private:
    struct PeriodicTimer {
        uint64_t period;
        void (*tick)();
        uint64_t next;
    };

    uint64_t now_ = 0;
    std::array<PeriodicTimer, 3> timers_;
};
