/*
 * Serves engine time from one replaceable source, by default the system's monotonic clock counted
 * in nanoseconds. The free functions forward to whichever source is current at the call. The base
 * class builds its finer sleeps from coarser ones, SleepUntil on SleepMicroseconds on Sleep, while
 * the system source overrides them with direct system calls.
 */
#include "platform/Clock.h"
#include "platform/TestSeams.h"

#include <cerrno>
#include <ctime>

namespace
{

uint64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

class SystemClock final : public ClockSource
{
public:
    uint64_t GetCounter() override { return MonotonicNanoseconds(); }
    uint64_t GetFrequency() override { return 1000000000u; }
    // The cast drops the high bits, which makes the tick wrap at 32 bits.
    uint32_t GetTickCount() override { return static_cast<uint32_t>(MonotonicNanoseconds() / 1000000u); }
    void Sleep(uint32_t milliseconds) override { SleepMicroseconds(uint64_t{milliseconds} * 1000u); }
    void SleepMicroseconds(uint64_t microseconds) override
    {
        timespec wait{static_cast<time_t>(microseconds / 1000000u), static_cast<long>(microseconds % 1000000u) * 1000L};
        // A signal ends the sleep early with the time left written back into wait, so the loop
        // sleeps only the rest.
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
        {}
    }
    // On the counter's own clock, so the time between reading the counter
    // and falling asleep is not slept on top.
    void SleepUntil(uint64_t counter) override
    {
        const timespec due{static_cast<time_t>(counter / 1000000000u), static_cast<long>(counter % 1000000000u)};
        // This call returns the error number itself and leaves errno alone.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR)
        {}
    }
};

SystemClock& System()
{
    static SystemClock clock;
    return clock;
}

ClockSource* g_source = nullptr;

ClockSource& Current()
{
    return g_source ? *g_source : System();
}

} // namespace

void ClockSource::SleepMicroseconds(uint64_t microseconds)
{
    // Rounds up: 1000 gives 1 ms, 1001 gives 2.
    const uint64_t milliseconds = (microseconds + 999u) / 1000u;
    Sleep(milliseconds > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(milliseconds));
}

void ClockSource::SleepUntil(uint64_t counter)
{
    const uint64_t now = GetCounter();
    if (now >= counter)
        return;
    const uint64_t counts = counter - now;
    // Whole seconds are split off so that the multiplication cannot overflow on long waits: 2500
    // counts at 1000 per second give 2000000 + 500000.
    const uint64_t frequency = GetFrequency();
    // Rounded up: waking early would take a second pass to reach the time.
    const uint64_t microseconds =
        counts / frequency * 1000000u + (counts % frequency * 1000000u + frequency - 1) / frequency;
    SleepMicroseconds(microseconds);
}

// Null brings the system clock back; the result lets a caller restore the source it replaced.
ClockSource* Clock_SetSource(ClockSource* source)
{
    ClockSource* previous = g_source;
    g_source = source;
    return previous;
}

uint64_t Clock_GetCounter()
{
    return Current().GetCounter();
}
uint64_t Clock_GetFrequency()
{
    return Current().GetFrequency();
}
uint32_t Clock_GetTickCount()
{
    return Current().GetTickCount();
}
void Clock_Sleep(uint32_t milliseconds)
{
    Current().Sleep(milliseconds);
}
void Clock_SleepMicroseconds(uint64_t microseconds)
{
    Current().SleepMicroseconds(microseconds);
}
void Clock_SleepUntil(uint64_t counter)
{
    Current().SleepUntil(counter);
}
