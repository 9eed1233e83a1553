/*
 * Gives the shell a table of functions that forward to the sound globals. The lambdas fetch those
 * globals when called, so installing the table creates neither the sound system nor the music
 * stream.
 */
#include "sound/ShellSoundHooksFill.h"

#include "shell/ShellSoundHooks.h"
#include "objects/VirtualArrayBase.h"
#include "sound/MusicStream.h"
#include "sound/SoundOptions.h"
#include "sound/SoundList.h"
#include "sound/SoundSystem.h"

namespace
{

// Filled by position, so the entries must keep the member order of ShellSoundHooks.
constexpr ShellSoundHooks kSoundSystemHooks = {
    [] { GetSoundSystem()->Init(); },
    &ApplySoundSettings,
    [] { GetSoundSystem()->AdvanceFrame(); },
    [] { GetSoundSystem()->StopAllSounds(); },
    [] { GetSoundSystem()->SoundSystem::Shutdown(); },
    [] { GetSoundSystem()->Shutdown(); },
    [](const char* listName, const char* folder, const char* extension1, const char* extension2) {
        GetSoundList().Reload(listName, folder, extension1, extension2);
    },
    [](const char* name) { return GetSoundList().PlayByName(name); },
    [](const char* name) {
        // Making the stream fills the file list that Find searches.
        GetMusicStream();
        return MusicFileList::Find(name) != VirtualArrayBase::kNoIndex;
    },
    [](const char* name) { GetMusicStream().Reset(name); },
    [] { GetMusicStream().ApplyState(); },
    [](float seconds) { GetMusicStream().Update(seconds); },
};

} // namespace

void InstallShellSoundHooks()
{
    ShellSound_SetHooks(&kSoundSystemHooks);
}
