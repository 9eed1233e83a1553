#pragma once
// The profile sections of the sound effects.
#include "foundation/ProfileSection.h"

extern ProfileSection g_soundRemoveFromPlayingListSection;
extern ProfileSection g_soundStopAllSoundsSection;
extern ProfileSection g_soundCopySection;
extern ProfileSection g_loadingSoundSection;
extern ProfileSection g_soundGetAvailableCopySection;
extern ProfileSection g_playSoundSection;
extern ProfileSection g_playSoundCopySection;
extern ProfileSection g_soundLaodSection;
extern ProfileSection g_soundLoadSection;
extern ProfileSection g_soundReFindingSection;
extern ProfileSection g_soundReFindingNeverFoundSection;

// Times a sound read in "SoundLoad", except while the stream's refill runs:
// the profiler belongs to the main thread.
class SoundReadScope
{
public:
    SoundReadScope();
    ~SoundReadScope();
    SoundReadScope(const SoundReadScope&) = delete;
    SoundReadScope& operator=(const SoundReadScope&) = delete;

private:
    bool m_timed;
};

// Marks the calling thread's refill (true) and its end (false).
void SoundProfile_SetInRefill(bool inRefill);
