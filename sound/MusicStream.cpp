/*
 * Turns the requests left by Reset and the volume setting into playback each time ApplyState runs.
 * Reset only stores a name; ApplyState takes it out and calls PlayFile, which keeps or replaces
 * the running file. The file list and the aliases are function statics apart from the stream, so
 * they outlive Shutdown, but the list is filled only when GetMusicStream makes a stream: code that
 * searches it must ask for the stream first.
 */
#include "sound/MusicStream.h"

#include <cstring>

#include "foundation/FileEnumeration.h"
#include "foundation/Str.h"
#include "objects/VirtualArrayBase.h"
#include "sound/SoundSystem.h"

namespace
{

MusicStream* g_musicStream = nullptr;

bool EndsWith(const std::string& text, const char* ending)
{
    const size_t n = std::strlen(ending);
    // The length test comes first, so the pointer never starts before the text.
    return text.size() >= n && Str_CompareNoCase(text.c_str() + text.size() - n, ending) == 0;
}

} // namespace

ShuffledFileList& MusicFileList::Get()
{
    static ShuffledFileList list;
    return list;
}

std::vector<std::pair<std::string, std::string>>& MusicFileList::Aliases()
{
    static std::vector<std::pair<std::string, std::string>> aliases;
    return aliases;
}

uint32_t MusicFileList::Find(const char* name)
{
    if (!name || !*name)
        return VirtualArrayBase::kNoIndex;
    ShuffledFileList& list = Get();
    uint32_t index = list.Find(name, 0);
    if (index != VirtualArrayBase::kNoIndex)
        return index;
    std::string other = name;
    if (EndsWith(other, ".wav") || EndsWith(other, ".ogg"))
    {
        // Both endings have 4 characters: "Theme.WAV" becomes "Theme.ogg". The new ending is
        // chosen before replace alters the string.
        other.replace(other.size() - 4, 4, EndsWith(other, ".wav") ? ".ogg" : ".wav");
        index = list.Find(other.c_str(), 0);
        if (index != VirtualArrayBase::kNoIndex)
            return index;
    }
    // The first matching alias decides; its target is looked up as written, with no swap of the
    // extension.
    for (const auto& [alias, target] : Aliases())
        if (Str_CompareNoCase(alias.c_str(), name) == 0)
            return list.Find(target.c_str(), 0);
    return VirtualArrayBase::kNoIndex;
}

void MusicFileList::AddAlias(const char* alias, const char* name)
{
    if (alias && name)
        Aliases().emplace_back(alias, name);
}

void MusicFileList::ClearAliases()
{
    Aliases().clear();
}

MusicStream& GetMusicStream()
{
    if (!g_musicStream)
    {
        FileSearchSpec spec;
        spec.SetFolderAndExtension("Music/", "wav");
        spec.AddExtension("ogg");
        g_musicStream = new MusicStream;
        MusicFileList::Get().Fill(spec, ShuffledFileList::kShuffled, nullptr, 0);
        GetSoundSystem()->AddShutdownHandler(&MusicStream::Shutdown);
    }
    return *g_musicStream;
}

bool MusicStream_Exists()
{
    return g_musicStream != nullptr;
}

void MusicStream::Shutdown()
{
    delete g_musicStream; // the player's destructor stops its timer first
    g_musicStream = nullptr;
}

void MusicStream::Reset(const char* name)
{
    m_pending = name ? name : "";
    m_enabled = true;
}

void MusicStream::ApplyState()
{
    m_player.Service();
    if (m_enabled && m_musicVolume > kOff)
    {
        if (!m_player.IsPlaying())
        {
            m_player.SetVolume(m_musicVolume);
            // Taken out before playing, so a request is served once. The clear is needed because a
            // moved-from string has unspecified content.
            const std::string pending = std::move(m_pending);
            m_pending.clear();
            PlayFile(pending.empty() ? nullptr : pending.c_str());
            if (!m_player.IsPlaying())
                m_musicVolume = kOff; // off until the options set a volume again
        }
        else if (!m_pending.empty())
        {
            const std::string pending = std::move(m_pending);
            m_pending.clear();
            PlayFile(pending.c_str());
        }
        // Reached after a start and while a file keeps playing, so a volume changed in mid-song
        // takes effect here.
        if (!m_player.IsVolumeApplied(m_musicVolume))
            m_player.SetVolume(m_musicVolume);
    }
    else if (m_player.IsPlaying())
        m_player.Stop();
}

void MusicStream::Update(float)
{
    ApplyState();
}

bool MusicStream::PlayFile(const char* name)
{
    ShuffledFileList& list = MusicFileList::Get();
    if (name && m_player.IsPlaying())
    {
        const uint32_t index = MusicFileList::Find(name);
        const char* current = list.GetCurrentName();
        const char* found = index != VirtualArrayBase::kNoIndex ? list.GetName(index) : nullptr;
        // Comparing resolved names lets a request by alias or by the other extension leave the
        // same song running.
        if (found && current && Str_CompareNoCase(found, current) == 0)
            return true;
        m_player.Stop();
    }
    if (m_player.IsPlaying())
        return true;
    if (list.GetCount() == 0)
        return false;
    return m_player.Start(list.NextPath(name), 0, false);
}
