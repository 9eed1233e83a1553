/*
 * Keeps time as one counter that moves only through sleeps and advances; the millisecond tick is
 * worked out from it on each request, so the two readings cannot drift apart.
 */
#include "platform/TestSeams.h"

// A frequency of 0 becomes 1, since the tick divides by it.
FakeClock::FakeClock(uint32_t startTick, uint64_t frequency)
    : startTick_(startTick), frequency_(frequency ? frequency : 1)
{}

uint32_t FakeClock::GetTickCount()
{
    // Split the division so long runs cannot overflow counter * 1000.
    const uint64_t milliseconds = counter_ / frequency_ * 1000 + counter_ % frequency_ * 1000 / frequency_;
    return startTick_ + static_cast<uint32_t>(milliseconds);
}

void FakeClock::Sleep(uint32_t milliseconds)
{
    sleptMicroseconds_ += uint64_t{milliseconds} * 1000u;
    ++sleeps_;
    AdvanceMilliseconds(milliseconds);
}

void FakeClock::SleepMicroseconds(uint64_t microseconds)
{
    sleptMicroseconds_ += microseconds;
    ++sleeps_;
    // Rounds up: at frequency 1000, 1 microsecond gives (1000 + 999999) / 1000000 = 1 count.
    counter_ += microseconds / 1000000u * frequency_ + (microseconds % 1000000u * frequency_ + 999999u) / 1000000u;
}

void FakeClock::AdvanceMilliseconds(uint64_t milliseconds)
{
    counter_ += milliseconds / 1000 * frequency_ + milliseconds % 1000 * frequency_ / 1000;
}
