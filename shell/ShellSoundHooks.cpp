/*
 * Forwards the shell's sound and music calls through one installed table of function pointers. The
 * forwarding functions share a single global pointer and read it afresh on each call, so a table
 * set or removed takes effect from the next call on. With no table installed they do nothing or
 * return false.
 */
#include "shell/ShellSoundHooks.h"

namespace
{

const ShellSoundHooks* g_soundHooks = nullptr;

} // namespace

void ShellSound_SetHooks(const ShellSoundHooks* hooks)
{
    // Only the address is kept, so later changes to the caller's table show through at once.
    g_soundHooks = hooks;
}

const ShellSoundHooks* ShellSoundHooks_Get()
{
    return g_soundHooks;
}

// Tests the table and then the one entry, so a table may be filled in part. It expands to a bare
// if, so an else written after it would bind to that if.
#define PELLORIN_SOUND_CALL(member, ...)                                                                               \
    if (g_soundHooks && g_soundHooks->member)                                                                          \
    g_soundHooks->member(__VA_ARGS__)

void ShellSound_Init()
{
    PELLORIN_SOUND_CALL(init);
}

void ShellSound_ApplySettings()
{
    PELLORIN_SOUND_CALL(applySettings);
}

void ShellSound_AdvanceFrame()
{
    PELLORIN_SOUND_CALL(advanceFrame);
}

void ShellSound_StopAllSounds()
{
    PELLORIN_SOUND_CALL(stopAllSounds);
}

void ShellSound_RunShutdownHandlers()
{
    PELLORIN_SOUND_CALL(runShutdownHandlers);
}

void ShellSound_ShutdownDevice()
{
    PELLORIN_SOUND_CALL(shutdownDevice);
}

void ShellSound_ReloadSoundList(const char* listName, const char* folder, const char* extension1,
                                const char* extension2)
{
    PELLORIN_SOUND_CALL(reloadSoundList, listName, folder, extension1, extension2);
}

bool ShellSound_PlaySoundByName(const char* name)
{
    return g_soundHooks && g_soundHooks->playSoundByName && g_soundHooks->playSoundByName(name);
}

bool ShellMusic_HasFile(const char* name)
{
    return g_soundHooks && g_soundHooks->musicHasFile && g_soundHooks->musicHasFile(name);
}

void ShellMusic_Reset(const char* name)
{
    PELLORIN_SOUND_CALL(musicReset, name);
}

void ShellMusic_ApplyState()
{
    PELLORIN_SOUND_CALL(musicApplyState);
}

void ShellMusic_Update(float seconds)
{
    PELLORIN_SOUND_CALL(musicUpdate, seconds);
}
