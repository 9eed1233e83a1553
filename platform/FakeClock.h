#pragma once
// A clock that only moves when told to (or when slept on), for scripted runs
// and tests. The tick follows the counter: start tick + elapsed milliseconds.
#include "platform/Clock.h"

class FakeClock : public ClockSource
{
public:
    explicit FakeClock(uint32_t startTick = 0, uint64_t frequency = 1000000);

    uint64_t GetCounter() override { return counter_; }
    uint64_t GetFrequency() override { return frequency_; }
    uint32_t GetTickCount() override;
    // Sleeping advances the fake time, so a loop that waits still ends.
    void Sleep(uint32_t milliseconds) override;
    // Moves the counter by at least one count for any time above 0.
    void SleepMicroseconds(uint64_t microseconds) override;

    void AdvanceMilliseconds(uint64_t milliseconds);
    void AdvanceCounter(uint64_t counts) { counter_ += counts; }
    uint64_t GetSleptMilliseconds() const { return sleptMicroseconds_ / 1000u; }
    uint64_t GetSleptMicroseconds() const { return sleptMicroseconds_; }
    // Sleeps of any length so far.
    uint64_t GetSleepCount() const { return sleeps_; }

private:
    uint32_t startTick_;
    uint64_t frequency_;
    uint64_t counter_ = 0;
    uint64_t sleptMicroseconds_ = 0;
    uint64_t sleeps_ = 0;
};

// Puts a clock source in place for the life of this object.
class ScopedClockSource
{
public:
    explicit ScopedClockSource(ClockSource* source) : previous_(Clock_SetSource(source)) {}
    ~ScopedClockSource() { Clock_SetSource(previous_); }
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;

private:
    ClockSource* previous_;
};
