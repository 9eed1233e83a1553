// Fills the shell's sound seam with the sound system and the sound list.
// The music stream and the sound settings are not here yet: their answers
// stay empty, so the shell plays no start-up music.
#include "shell/SoundServices.h"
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
    nullptr, // the music stream
    nullptr,
    nullptr,
    nullptr,
};

const bool g_installed = (SoundServices_Install(&kSoundServices), true);

} // namespace
