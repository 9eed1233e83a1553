/*
 * Keeps the device-independent part of a sound: a pending file name or copy source, loop, pan and
 * frequency values, and a chain of copies. SetSource loads at once or stores the name, which
 * LoadNow later turns into a load. CopyFrom on a source that is itself still waiting puts the
 * sound on one shared list, and LoadNow or the source's Unload finishes the copy. Derived classes
 * add the device work by overriding the virtual calls made here.
 */
#include "sound/CSound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/SoundProfile.h"
#include "sound/SoundSystem.h"

namespace
{

// Every sound that waits to be made a copy of another one.
std::vector<CSound*>& PendingCopies()
{
    // The list is never freed, so a sound destroyed during program exit can still reach it.
    static std::vector<CSound*>* copies = new std::vector<CSound*>;
    return *copies;
}

char* CopyText(const char* text)
{
    const size_t length = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(length));
    if (copy)
        std::memcpy(copy, text, length);
    return copy;
}

} // namespace

CSound::~CSound()
{
    SetPendingCopy(nullptr);
    // The loop only clears links; the entries are erased after it, since erasing here would
    // invalidate the iteration.
    for (CSound* copy : PendingCopies())
    {
        if (copy->m_pendingCopy == this)
            copy->m_pendingCopy = nullptr;
    }
    std::erase_if(PendingCopies(), [](CSound* copy) { return copy->m_pendingCopy == nullptr; });
    std::free(m_sourceName);
}

void CSound::SetPendingCopy(CSound* source)
{
    // A sound is listed exactly while m_pendingCopy is set; changing from one source to another
    // keeps its single entry.
    std::vector<CSound*>& pending = PendingCopies();
    if (source && !m_pendingCopy)
        pending.push_back(this);
    else if (!source && m_pendingCopy)
        std::erase(pending, this);
    m_pendingCopy = source;
}

void CSound::CompletePendingCopies()
{
    // Works on a snapshot, because LoadNow takes copies off the shared list.
    std::vector<CSound*> waiting;
    for (CSound* copy : PendingCopies())
    {
        if (copy->m_pendingCopy == this)
            waiting.push_back(copy);
    }
    for (CSound* copy : waiting)
    {
        copy->LoadNow();
        // This sound could not be decoded: the copy stays empty.
        if (copy->m_pendingCopy == this)
            copy->SetPendingCopy(nullptr);
    }
}

bool CSound::Init()
{
    GetSoundSystem()->RemoveFromPlayingList(this);
    m_naturalFrequency = 22050;
    m_currentFrequency = 22050;
    m_looping = false;
    m_loaded = false;
    m_dataSize = 0;
    m_copyRequestFrame = 0;
    m_pan = 0;
    m_nextCopy = nullptr;
    m_nextPlaying = nullptr;
    return true;
}

bool CSound::CopyFrom(const CSound& constSource)
{
    ProfileScope scope(g_soundCopySection);
    CSound& source = const_cast<CSound&>(constSource);
    if (source.m_sourceName || source.m_pendingCopy)
    {
        SetPendingCopy(&source);
        return false;
    }
    Unload();
    Init();
    std::free(m_sourceName);
    m_sourceName = nullptr;
    SetPendingCopy(nullptr);
    m_looping = source.m_looping;
    m_loaded = source.m_loaded;
    m_currentFrequency = source.m_currentFrequency;
    m_naturalFrequency = source.m_naturalFrequency;
    m_pan = source.m_pan;
    SetVolume(GetSoundSystem()->GetDeviceVolume());
    // A new copy starts centred and not looping, whatever the source had; LoadNow puts a pending
    // copy's own values back afterwards.
    m_pan = 0;
    m_looping = false;
    m_naturalFrequency = source.m_naturalFrequency;
    return true;
}

bool CSound::SetFrequency(int32_t hz)
{
    // Loading resets the current frequency, so it has to be finished before the comparison.
    LoadNow();
    return hz != m_currentFrequency;
}

bool CSound::SetPan(int32_t pan)
{
    LoadNow();
    if (pan == m_pan)
        return false;
    m_pan = pan;
    return true;
}

bool CSound::Stop()
{
    const bool playing = IsPlaying();
    GetSoundSystem()->RemoveFromPlayingList(this);
    return playing;
}

bool CSound::Unload()
{
    // Waiting copies need the sample, so they are made before anything is dropped; this can load a
    // sound whose own load was still pending.
    CompletePendingCopies();
    Stop();
    std::free(m_sourceName);
    m_sourceName = nullptr;
    SetPendingCopy(nullptr);
    CSound* copy = m_nextCopy;
    m_nextCopy = nullptr;
    if (copy)
        Sound_UnloadAndDelete(copy); // unloads the rest of the chain
    return true;
}

bool CSound::SetSource(const char* name, bool looping, bool deferred, uint32_t openFlags)
{
    Stop();
    Init();
    if (deferred)
    {
        // Copied before the free, so name may be m_sourceName itself.
        char* copy = name ? CopyText(name) : nullptr;
        std::free(m_sourceName);
        m_sourceName = copy;
        m_looping = looping;
        return true;
    }
    if (!Load(name, openFlags))
        return false;
    m_loaded = true;
    m_looping = looping;
    if (m_sourceName != name)
        std::free(m_sourceName);
    // Both pending links must be gone before SetPan, which calls LoadNow and would otherwise start
    // another load.
    m_sourceName = nullptr;
    SetPendingCopy(nullptr);
    SetVolume(GetSoundSystem()->GetDeviceVolume());
    SetPan(0);
    m_currentFrequency = m_naturalFrequency;
    return true;
}

void CSound::LoadNow()
{
    if (m_sourceName)
    {
        ProfileScope scope(g_loadingSoundSection);
        // SetSource frees the pending name once the load succeeds.
        char* name = m_sourceName;
        m_sourceName = nullptr;
        const bool loaded = SetSource(name, m_looping, false, 0);
        if (!loaded && !m_sourceName)
            m_sourceName = name; // a failed load is tried again next time
        else
            std::free(name);
    }
    if (CSound* source = m_pendingCopy)
    {
        source->LoadNow();
        const bool looping = m_looping;
        const int32_t pan = m_pan;
        // Cleared before CopyFrom, whose Unload can call LoadNow on this sound again through
        // copies waiting on it.
        SetPendingCopy(nullptr);
        // A source that still cannot be decoded leaves this copy pending.
        if (!CopyFrom(*source))
            return;
        m_looping = looping;
        SetVolume(GetSoundSystem()->GetDeviceVolume());
        SetPan(pan);
    }
}

bool Sound_UnloadAndDelete(CSound* sound)
{
    if (!sound)
        return false;
    const bool result = sound->Unload();
    delete sound;
    return result;
}
