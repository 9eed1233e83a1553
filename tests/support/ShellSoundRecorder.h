#pragma once
// Records what the shell asks of the sound and music layers through its
// hooks. The first call of GetShellSoundRecorder installs it for the rest of
// the test program; the music file list holds what a test puts there.
#include <string>
#include <vector>

class ShellSoundRecorder
{
public:
    int inits = 0;
    int settingsApplied = 0;
    int frames = 0;
    int shutdownHandlers = 0;
    int shutdowns = 0;
    int stopAllSounds = 0;
    int reloads = 0;
    std::string reloadText;
    std::vector<std::string> played;
    std::vector<std::string> musicFiles;
    std::string pendingMusic;
    int musicApplied = 0;
    double musicTime = 0.0;
    // Called on every StopAllSounds, so a test can see it from a process
    // that is about to end.
    void (*stopAllSoundsObserver)() = nullptr;
};

ShellSoundRecorder& GetShellSoundRecorder();
