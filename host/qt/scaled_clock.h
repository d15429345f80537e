#pragma once

#include <QElapsedTimer>

// Milliseconds that run `speed` times as fast as the wall clock and can be
// held still: the panel's clock while a scenario plays faster, and the play's
// own clock, which a pause holds.
class ScaledClock {
public:
    ScaledClock() { since_.start(); }

    qint64 now() const { return base_ + (held_ ? 0 : since_.elapsed() * speed_); }
    int speed() const { return speed_; }

    void setSpeed(int speed)
    {
        rebase();
        speed_ = speed;
    }

    void hold(bool held)
    {
        rebase();
        held_ = held;
    }

    // Back to zero, running.
    void restart()
    {
        base_ = 0;
        held_ = false;
        since_.start();
    }

private:
    void rebase()
    {
        base_ = now();
        since_.start();
    }

    QElapsedTimer since_;
    qint64 base_ = 0;
    int speed_ = 1;
    bool held_ = false;
};
