/*
 * Decides whether a sound may start and keeps the started ones in a singly linked list threaded
 * through the sounds themselves. A sound that ends is not removed at once; it leaves the list when
 * a count or query finds it stopped. Duplicates form a second chain, through m_nextCopy, which is
 * searched and extended when a busy sound is asked for again.
 */
#include "sound/SoundSystem.h"

#include <cmath>

#include "sound/CSound.h"
#include "sound/SoundProfile.h"

bool SoundSystem::Init()
{
    m_playing = nullptr;
    return true;
}

void SoundSystem::Shutdown()
{
    std::vector<ShutdownHandler> handlers;
    // The list is emptied before the calls, so a handler that registers another does not disturb
    // this loop.
    handlers.swap(m_shutdownHandlers);
    for (ShutdownHandler handler : handlers)
        handler();
}

void SoundSystem::AddShutdownHandler(ShutdownHandler handler)
{
    if (handler)
        m_shutdownHandlers.push_back(handler);
}

bool SoundSystem::SetStereo(bool stereo)
{
    m_stereo = stereo ? 1 : 0;
    return true;
}

bool SoundSystem::RemoveFromPlayingList(CSound* sound)
{
    ProfileScope scope(g_soundRemoveFromPlayingListSection);
    // Walks the links rather than the sounds, so the head needs no special case. False means the
    // sound was not listed.
    for (CSound** link = &m_playing; *link; link = &(*link)->m_nextPlaying)
    {
        if (*link == sound)
        {
            *link = sound->m_nextPlaying;
            sound->m_nextPlaying = nullptr;
            return true;
        }
    }
    return false;
}

bool SoundSystem::IsStillPlaying(CSound* sound)
{
    if (sound->IsPlaying())
        return true;
    RemoveFromPlayingList(sound);
    return false;
}

uint32_t SoundSystem::CountPlaying()
{
    uint32_t count = 0;
    CSound* sound = m_playing;
    while (sound)
    {
        if (!sound->IsPlaying())
        {
            RemoveFromPlayingList(sound);
            // Removal clears the sound's link, so the walk cannot go on from it and starts again
            // at the head with a fresh count.
            count = 0;
            sound = m_playing;
            continue;
        }
        ++count;
        sound = sound->m_nextPlaying;
    }
    return count;
}

bool SoundSystem::PlaySound(CSound* sound, uint32_t flags)
{
    ProfileScope scope(g_playSoundSection);
    // Taken off first so that the sound does not count against its own limit: with a limit of 32,
    // it is refused only if 32 others are playing.
    RemoveFromPlayingList(sound);
    if (CountPlaying() >= m_channelLimit)
        return false;
    sound->LoadNow();
    if ((flags & 1) && sound->IsPlaying())
    {
        ProfileScope copyScope(g_playSoundCopySection);
        // The sound keeps playing off the list; a free duplicate plays instead.
        if (CSound* copy = GetAvailableCopy(sound))
            copy->Play(flags);
        return false;
    }
    if (sound->IsLooping() && sound->IsPlaying())
        return false;
    // Linking a sound that is already the head would make it point to itself, and walks of the
    // list would never end.
    RemoveFromPlayingList(sound);
    // Volume is set here, at the start; later changes to master or scale do not reach it through
    // this class.
    sound->SetVolume(GetDeviceVolume());
    sound->m_nextPlaying = m_playing;
    m_playing = sound;
    return true;
}

CSound* SoundSystem::GetAvailableCopy(CSound* sound)
{
    ProfileScope scope(g_soundGetAvailableCopySection);
    // The frame stamp allows one request per sound and update; a second one gets null.
    if (sound->m_copyRequestFrame >= m_frameCounter)
        return nullptr;
    sound->m_copyRequestFrame = m_frameCounter;
    // At the limit no duplicate is made and the sound itself is returned, as it is when creating
    // or copying fails.
    if (CountPlaying() >= m_channelLimit)
        return sound;
    if (!sound->IsPlaying())
    {
        RemoveFromPlayingList(sound);
        return sound;
    }
    if (!sound->m_nextCopy)
    {
        CSound* copy = CreateSound();
        if (!copy)
            return sound;
        if (!copy->CopyFrom(*sound))
        {
            Sound_UnloadAndDelete(copy);
            return sound;
        }
        sound->m_nextCopy = copy;
    }
    // Repeats the checks on the next duplicate, so the chain grows only when all its members are
    // playing.
    return GetAvailableCopy(sound->m_nextCopy);
}

bool SoundSystem::StopAllSounds()
{
    ProfileScope scope(g_soundStopAllSoundsSection);
    while (CSound* head = m_playing)
    {
        head->Stop();
        // A sound whose Stop left it listed must not stall the loop.
        if (m_playing == head)
            RemoveFromPlayingList(head);
    }
    return true;
}

bool SoundSystem::SetChannelLimit(uint32_t limit)
{
    m_channelLimit = limit;
    return true;
}

bool SoundSystem::SetEffectsVolumeScale(float scale)
{
    m_effectsScale = scale;
    return true;
}

int32_t SoundSystem::GetDeviceVolume() const
{
    int32_t volume = m_masterVolume;
    if (volume < -10000)
        volume = -10000;
    if (volume > 0)
        volume = 0;
    // Scales the distance above -3333: master 0 with scale 0.5 gives 1666.5 - 3333 = -1666.5, cut
    // to -1666. Scale 0 gives -3333 whatever the master.
    return int32_t(std::trunc(float(volume + 3333) * m_effectsScale - 3333.0f));
}

// A snapshot of non-owning pointers; sounds that have stopped but not yet been dropped are still
// in it.
std::vector<CSound*> SoundSystem::GetPlayingList() const
{
    std::vector<CSound*> list;
    for (CSound* sound = m_playing; sound; sound = sound->m_nextPlaying)
        list.push_back(sound);
    return list;
}
