// Fills the shell's sound seam with the sound system and the sound list.
// The sound settings are not here yet: their answer stays empty.
#include "shell/SoundServices.h"
#include "objects/VirtualArrayBase.h"
#include "sound/MusicStream.h"
#include "sound/SoundList.h"
#include "sound/SoundSystem.h"

namespace {

const SoundServices kSoundServices = {
    [] { GetSoundSystem()->Init(); },
    nullptr, // the saved settings: the sound options
    [] { GetSoundSystem()->AdvanceFrame(); },
    [] { GetSoundSystem()->StopAllSounds(); },
    [] { GetSoundSystem()->SoundSystem::Shutdown(); },
    [] { GetSoundSystem()->Shutdown(); },
    [](const char* listName, const char* folder, const char* extension1, const char* extension2) {
        GetSoundList().Reload(listName, folder, extension1, extension2);
    },
    [](const char* name) { return GetSoundList().PlayByName(name); },
    [](const char* name) {
        GetMusicStream();
        return MusicFileList::Find(name) != VirtualArrayBase::kNoIndex;
    },
    [](const char* name) { GetMusicStream().Reset(name); },
    [] { GetMusicStream().ApplyState(); },
    [](float seconds) { GetMusicStream().Update(seconds); },
};

const bool g_installed = (SoundServices_Install(&kSoundServices), true);

} // namespace
