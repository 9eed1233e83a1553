#pragma once
// A stream player plays one sound file through a looping 100000-byte ring,
// which a refill decodes into just behind the play cursor: every 50 ms on a
// timer thread, or once per Service when "Use Threaded Stream" is 0. A
// second, queued file can be blended into the output and later promoted to
// the current one (the music mixer's cross-fades).
//
// Main-thread operations that change the readers or stop the stream wait
// until no refill runs and hold the player's mutex; a refill that finds the
// mutex held or a refill running skips its turn.
#include <cstdint>

#include "platform/Timer.h"

struct StreamState;

// How players start and stop their refill timers; tests install a manual
// timer. Null restores the platform's timer.
struct StreamTimerHooks
{
    uint32_t (*start)(uint32_t intervalMilliseconds, TimerCallback callback, void* context);
    void (*stop)(uint32_t id);
};
void StreamTimer_SetHooks(const StreamTimerHooks* hooks);

class StreamPlayer
{
public:
    static constexpr uint32_t kRingBytes = 100000;
    static constexpr uint32_t kMinRefillBytes = 40000;
    static constexpr uint32_t kRefillMilliseconds = 50;

    // Without the audio output the player has no state and does nothing.
    StreamPlayer();
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    bool Start(const char* name, uint32_t startOffset, bool looping);
    void Stop();
    void Service();
    bool IsPlaying() const;
    int32_t GetVolume() const;
    // Stores the stream's own volume and gives the ring the device volume
    // it makes with the sound system's master volume.
    void SetVolume(int32_t volume);
    // False once the volume or the master volume differs from the ones the
    // ring was last given: a moved master slider reaches playing music.
    bool IsVolumeApplied(int32_t volume) const;
    bool QueueFile(const char* name, float blend, bool queuedKeepsPosition);
    bool SetBlend(float weight);
    bool PromoteQueued();
    // Stops, ends the timer, releases the ring and both readers.
    void Destroy();

    bool IsThreaded() const { return m_threaded; }
    // Tests: the state's view.
    StreamState* GetState() const { return m_state; }

private:
    void WaitWhileBusy();

    StreamState* m_state = nullptr;
    bool m_threaded = true;
};

// The refill; the timer's callback (context: the stream state).
void StreamRefill(void* context);

// Tests: the ring and the tail of a player's state.
struct AudioBuffer;
AudioBuffer* StreamState_GetBuffer(const StreamState* state);
int32_t StreamState_GetTail(const StreamState* state);
uint32_t StreamState_GetTimer(const StreamState* state);
