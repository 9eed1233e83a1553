#pragma once
// The entry points of platform/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"

struct AudioBuffer;

// ---- platform/AudioDevice.h -----------------------------------------------------
enum class AudioCallKind
{
    Create,
    Duplicate,
    Play,
    Stop,
    Volume,
    Pan,
    Frequency,
    Position,
    Release
};

// Told of each buffer call that changes what plays, before it applies, on
// the caller's thread: the buffer, the source of a Duplicate (null
// otherwise) and the call's value (looping flag, volume, pan, hz, byte
// position, a Create's size; 0 otherwise). Null (the default) tells nobody.
using AudioCallObserver = void (*)(AudioCallKind kind, const AudioBuffer* buffer, const AudioBuffer* source,
                                   int64_t value);
void AudioDevice_SetCallObserver(AudioCallObserver observer);

// ---- platform/FileSystem.h ------------------------------------------------------
// Every save whose target's file name is this one (case ignored) fails at
// Commit, as a full disk or an immutable file fails a save after every check
// that came before it passed. Empty: none.
void FileSystem_FailSavesNamed(const std::string& fileName);
// How many times folder searches have read a folder's names in this process.
uint64_t FileSystem_GetFolderReadCount();

// ---- platform/MessageBox.h ------------------------------------------------------
// Boxes go to the hook instead of the screen. Returns the previous hook.
using MessageBoxHook = std::function<void(const char* title, const char* text)>;
MessageBoxHook MessageBox_SetHooks(MessageBoxHook hook);

// ---- platform/Process.h ---------------------------------------------------------
// A hook sees an exit instead of ending the process. The hook
// gets the status as the parent would see it (0..255) and must not return
// (a test hook throws); if it does, the process ends anyway.
using ProcessExitHook = std::function<void(int status)>;
ProcessExitHook ProcessExit_SetHooks(ProcessExitHook hook); // returns the previous hook

// ---- platform/Clock.h -------------------------------------------------------------
// Puts a source in place (null: the system clock) and returns the previous
// one (null when it was the system clock). The caller keeps ownership.
ClockSource* Clock_SetSource(ClockSource* source);

// A clock that only moves when told to (or when slept on), for scripted runs
// and tests. The tick follows the counter: start tick + elapsed milliseconds.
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
