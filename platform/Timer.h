#pragma once
// Periodic timers on SDL's timer thread. The callback runs on that thread,
// never on the caller's, so it must guard whatever it shares.
#include <cstdint>

using TimerCallback = void (*)(void* context);

// Calls `callback` (context) every `intervalMilliseconds` (at least 1) until
// stopped. Returns the timer's id, 0 when it could not start.
uint32_t Timer_Start(uint32_t intervalMilliseconds, TimerCallback callback, void* context);

// Stops the timer. When this returns the callback is not running and will
// not run again, so its context may go (it may also be called from inside
// the callback itself). Unknown ids are ignored.
void Timer_Stop(uint32_t id);
