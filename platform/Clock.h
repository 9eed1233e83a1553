#pragma once
// Time for the engine: a 64-bit counter with its frequency, a 32-bit
// millisecond tick and sleep. Everything goes through the current clock
// source, so a scripted run or a test can put a FakeClock in place.
#include <cstdint>

class ClockSource
{
public:
    virtual ~ClockSource() = default;
    virtual uint64_t GetCounter() = 0;
    virtual uint64_t GetFrequency() = 0; // counts per second
    virtual uint32_t GetTickCount() = 0; // milliseconds, wraps at 32 bits
    virtual void Sleep(uint32_t milliseconds) = 0;
    // A finer sleep; a source without one sleeps whole milliseconds, rounded up.
    virtual void SleepMicroseconds(uint64_t microseconds);
    // Sleeps until the counter reaches `counter` (not at all when it has);
    // never wakes before it. A source without its own sleeps the time left.
    virtual void SleepUntil(uint64_t counter);
};

// A source of the caller's own goes in with Clock_SetSource (platform/TestSeams.h).

uint64_t Clock_GetCounter();
uint64_t Clock_GetFrequency();
uint32_t Clock_GetTickCount();
void Clock_Sleep(uint32_t milliseconds);
void Clock_SleepMicroseconds(uint64_t microseconds);
void Clock_SleepUntil(uint64_t counter);

// Ticks wrap every 49.7 days: compare them only through their signed
// difference, never with < on the raw values.
inline int32_t Clock_TickDifference(uint32_t later, uint32_t earlier)
{
    return static_cast<int32_t>(later - earlier);
}

// True once `now` has reached or passed `deadline`.
inline bool Clock_TickReached(uint32_t now, uint32_t deadline)
{
    return Clock_TickDifference(now, deadline) >= 0;
}
