#pragma once
// The entry points of sound/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include <cstdint>

#include "platform/Timer.h"
#include "sound/CDemoRecorder.h"
#include "sound/StreamPlayer.h"

struct AudioBuffer;

// ---- sound/StreamPlayer.h -------------------------------------------------------
// The ring and the tail of a player's state.
AudioBuffer* StreamState_GetBuffer(const StreamState* state);
int32_t StreamState_GetTail(const StreamState* state);
uint32_t StreamState_GetTimer(const StreamState* state);

// How players start and stop their refill timers (a test's manual timer).
// Null restores the platform's timer.
struct StreamTimerHooks
{
    uint32_t (*start)(uint32_t intervalMilliseconds, TimerCallback callback, void* context);
    void (*stop)(uint32_t id);
};
void StreamTimer_SetHooks(const StreamTimerHooks* hooks);

// What the classes keep to themselves, reached only from here.
struct SoundTestSeams
{
    static StreamState* StateOf(const StreamPlayer& player) { return player.m_state; }
    // Moves the state without the transitions' work.
    static void SetDemoState(CDemoRecorder& recorder, CDemoRecorder::State state) { recorder.m_state = state; }
};
