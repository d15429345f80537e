/*
 * Runs the front panel's periodic handlers in virtual time; each timer holds its period, its
 * handler and the instant it is next due.
 */
#include "host/headless/virtual_clock.h"

#include <algorithm>

#include "host/frontpanel.h"

// Each timer's first tick is one period after start: 100, 500 and 1000 ms.
VirtualClock::VirtualClock()
    : timers_{{{100, Timer1Timer, 100}, {500, Timer2Timer, 500}, {1000, SecondTimerTick, 1000}}}
{
}

uint64_t VirtualClock::NextTick() const
{
    uint64_t next = timers_[0].next;
    for (const PeriodicTimer &timer : timers_) {
        next = std::min(next, timer.next);
    }
    return next;
}

void VirtualClock::AdvanceTo(uint64_t instant)
{
    // Finds the earliest tick again after each step, so each handler runs with now_ at its own
    // instant; at 1000 ms all three fire.
    for (uint64_t due = NextTick(); due <= instant; due = NextTick()) {
        now_ = due;
        for (PeriodicTimer &timer : timers_) {
            if (timer.next == due) {
                timer.tick();
                timer.next += timer.period;
            }
        }
    }
    now_ = instant;
}
