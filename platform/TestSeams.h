#pragma once
// The entry points of platform/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include <cstdint>
#include <functional>
#include <string>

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
