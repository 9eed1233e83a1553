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
