/*
 * Defines the profile sections used by the sound code and the scope that times sound reads. A
 * per-thread flag, set around the music refill, makes scopes opened on that thread skip the
 * profiler.
 */
#include "sound/SoundProfile.h"

ProfileSection g_soundRemoveFromPlayingListSection("Sound_RemoveFromPlayingList", 0, 0.0f);
ProfileSection g_soundStopAllSoundsSection("Sound_StopAllSounds", 0, 0.0f);
ProfileSection g_soundCopySection("Sound_Copy", 0, 0.0f);
ProfileSection g_loadingSoundSection("LoadingSoundAndDecompressing", 0, 0.0f);
ProfileSection g_soundGetAvailableCopySection("Sound_GetAnAvailableCopy", 0, 0.0f);
ProfileSection g_playSoundSection("PlaySound", 0, 0.0f);
ProfileSection g_playSoundCopySection("PlaySoundCopy", 0, 0.0f);
ProfileSection g_soundLaodSection("SoundLaod", 0, 0.0f); // so spelled: the device's load
ProfileSection g_soundLoadSection("SoundLoad", 0, 0.0f);
ProfileSection g_soundReFindingSection("SoundReFinding", 0, 0.0f);
ProfileSection g_soundReFindingNeverFoundSection("SoundReFinding_NeverFound", 0, 0.0f);

namespace
{
// Registered for the profiler's list; nothing is timed in them.
ProfileSection g_adjustTempVolumesSection("Sound_AdjustTempSoundVolumes", 0, 0.0f);
ProfileSection g_readingSoundDataSection("ReadingSoundData", 0, 0.0f);
ProfileSection g_commitDeferredSection("CommitDeferredSettings", 0, 0.0f);
ProfileSection g_commitDeferredActualSection("CommitDeferredSettings_Actual", 0, 0.0f);
} // namespace

namespace
{
// One flag per thread, so a refill on its own thread does not stop the main thread's reads from
// being timed.
thread_local bool t_inRefill = false;
} // namespace

// The choice is made once and kept, so Stop matches Start even if the flag changes while the scope
// is open.
SoundReadScope::SoundReadScope() : m_timed(!t_inRefill)
{
    if (m_timed)
        g_soundLoadSection.Start();
}

SoundReadScope::~SoundReadScope()
{
    if (m_timed)
        g_soundLoadSection.Stop();
}

// A plain flag, not a counter: with nested calls, the first false ends the marking.
void SoundProfile_SetInRefill(bool inRefill)
{
    t_inRefill = inRefill;
}
