#pragma once
// What the shell asks of the sound and music layers, which lie above it.
// The sound library's answers are installed at start-up (InstallEngineHooks,
// game/app/EngineHooks.h); shell tests install a recorder. A call whose answer is missing does nothing (false).
struct ShellSoundHooks
{
    // The sound system: start-up, the saved settings, one game update,
    // stopping every sound, the shutdown handlers, the device's release.
    void (*init)();
    void (*applySettings)();
    void (*advanceFrame)();
    void (*stopAllSounds)();
    void (*runShutdownHandlers)();
    void (*shutdownDevice)();
    // The sound list "Sounds".
    void (*reloadSoundList)(const char* listName, const char* folder, const char* extension1, const char* extension2);
    bool (*playSoundByName)(const char* name);
    // The music stream: whether its file list holds a name, making a file
    // pending, applying its state and advancing it.
    bool (*musicHasFile)(const char* name);
    void (*musicReset)(const char* name);
    void (*musicApplyState)();
    void (*musicUpdate)(float seconds);
};

// Null removes every answer. The table must outlive its installation.
void ShellSound_SetHooks(const ShellSoundHooks* hooks);
const ShellSoundHooks* ShellSoundHooks_Get();

void ShellSound_Init();
void ShellSound_ApplySettings();
void ShellSound_AdvanceFrame();
void ShellSound_StopAllSounds();
void ShellSound_RunShutdownHandlers();
void ShellSound_ShutdownDevice();
void ShellSound_ReloadSoundList(const char* listName, const char* folder, const char* extension1,
                                const char* extension2);
bool ShellSound_PlaySoundByName(const char* name);
bool ShellMusic_HasFile(const char* name);
void ShellMusic_Reset(const char* name);
void ShellMusic_ApplyState();
void ShellMusic_Update(float seconds);
