/*
 * Counts or notes down each request in three function-local objects, built on first use and shared
 * by their callers, and plays nothing.
 */
#include "shell/SoundSystemStandIn.h"

#include <algorithm>

#include "foundation/Str.h"

void SoundSystemStandIn::StopAllSounds()
{
    // Counted before the observer runs, so an observer that ends the process still sees this call.
    ++m_stopAllSounds;
    if (m_observer)
        m_observer();
}

SoundSystemStandIn& GetSoundSystem()
{
    static SoundSystemStandIn sound;
    return sound;
}

bool MusicStreamStandIn::HasFile(const char* name) const
{
    return name && std::any_of(m_files.begin(), m_files.end(), [name](const std::string& file) {
               return Str_CompareNoCase(file.c_str(), name) == 0;
           });
}

MusicStreamStandIn& GetMusicStream()
{
    static MusicStreamStandIn music;
    return music;
}

void SoundListStandIn::Reload(const char* name, const char* folder, const char* extension1, const char* extension2)
{
    ++m_reloads;
    // "a", "b", "c", "d" give "a|b|c|d"; none may be null, since std::string cannot take a null
    // pointer.
    m_reloadText = std::string(name) + "|" + folder + "|" + extension1 + "|" + extension2;
}

bool SoundListStandIn::PlayByName(const char* name)
{
    m_played.emplace_back(name ? name : "");
    return false;
}

SoundListStandIn& GetSoundList()
{
    static SoundListStandIn list;
    return list;
}
