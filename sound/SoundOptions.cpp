/*
 * Carries the user's sound settings between the settings file and the running sound system and
 * music stream. Sliders count up from 0, while master and music volumes are stored as -3333 to 0
 * and the effects volume as a factor from 0.5 to 1.0, so values are converted both ways. Muting
 * writes only the switch and leaves the stored volume alone, so the volume outlives the mute.
 * Start-up and the dialog use the same range-checked reads and therefore begin with the same
 * numbers.
 */
#include "sound/SoundOptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "sound/MusicStream.h"
#include "sound/SoundSystem.h"

namespace
{

constexpr int32_t kMuted = -10000;
// The single-precision value nearest 1/6666: slider steps to effects scale.
constexpr float kScalePerStep = 0.000150015f;

// Both tables are indexed by SoundVolumeKind. Reads and writes share these strings, so changing a
// spelling would orphan values already stored under it.
const char* const kVolumeKeys[3] = {"Master Volume", "SFx Voume", "Music Volume"};
const char* const kMuteKeys[3] = {"Master Mute", "SFx Mute", "Music Mute"};

// Stored values outside these ranges (or no numbers at all) are repaired as
// they are read: sliders hold 0..kSoundSliderRange, the music's volume is the
// slider less that range.
constexpr int32_t kDefaultMasterSlider = 3333;
// Shows as slider 2221, since -1112 + 3333 = 2221.
constexpr int32_t kDefaultMusicVolume = -1112;

int ReadInt(const char* key, int defaultValue, int low, int high)
{
    return Ini_ReadIntInRange(SettingsFile::GetFileName(), SettingsFile::GetSection(), key, defaultValue, low, high);
}

bool ReadSwitch(const char* key, bool defaultValue)
{
    return Ini_ReadSwitch(SettingsFile::GetFileName(), SettingsFile::GetSection(), key, defaultValue);
}

int32_t ReadMasterSlider()
{
    return ReadInt(kVolumeKeys[0], kDefaultMasterSlider, 0, kSoundSliderRange);
}

int32_t ReadMusicVolume()
{
    return ReadInt(kVolumeKeys[2], kDefaultMusicVolume, -kSoundSliderRange, 0);
}

void WriteInt(const char* key, int value)
{
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), key, value);
}

float ReadEffectsScale()
{
    return Ini_ReadFloatInRange(SettingsFile::GetFileName(), SettingsFile::GetSection(), kVolumeKeys[1], 1.0f, 0.5f,
                                1.0f);
}

// value + offset, saturated: the stored numbers may be anything.
int32_t Offset(int64_t value, int64_t offset)
{
    // For 32-bit inputs the 64-bit sum cannot wrap before it is clamped. Slider 2221 with offset
    // -3333 gives -1112.
    return int32_t(
        std::clamp<int64_t>(value + offset, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t Index(SoundVolumeKind kind)
{
    return uint32_t(kind);
}

float EffectsScaleOf(int32_t sliderValue)
{
    // Slider 0 gives 0.5 and slider 3333 gives about 1.0, so the lowest position still keeps half
    // the scale; only muting sets it to 0.
    return float(sliderValue) * kScalePerStep + 0.5f;
}

// The volume a kind gets from its slider while not muted.
void ApplySlider(SoundVolumeKind kind, int32_t value)
{
    switch (kind)
    {
    case SoundVolumeKind::Master: GetSoundSystem()->SetMasterVolume(Offset(value, -kSoundSliderRange)); break;
    case SoundVolumeKind::Effects: GetSoundSystem()->SetEffectsVolumeScale(EffectsScaleOf(value)); break;
    case SoundVolumeKind::Music: GetMusicStream().SetMusicVolume(Offset(value, -kSoundSliderRange)); break;
    }
}

} // namespace

void ApplySoundSettings()
{
    SoundSystem& system = *GetSoundSystem();
    system.SetMasterVolume(ReadSwitch(kMuteKeys[0], false) ? kMuted : Offset(ReadMasterSlider(), -kSoundSliderRange));
    // Read outside the conditional below, so an out-of-range scale is corrected even while effects
    // are muted. The master and music volumes are read only when their switch is off.
    const float scale = ReadEffectsScale();
    system.SetEffectsVolumeScale(ReadSwitch(kMuteKeys[1], false) ? 0.0f : scale);

    // Only these two mixes exist; any other count is the default's.
    int channels = Ini_ReadInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Sounds Mixing Channels", 32);
    if (channels != 32 && channels != 5)
    {
        channels = 32;
        WriteInt("Sounds Mixing Channels", channels);
    }
    system.SetChannelLimit(uint32_t(channels));

    system.SetStereo(ReadSwitch("Stereo Sounds", true));

    GetMusicStream().SetMusicVolume(ReadSwitch(kMuteKeys[2], false) ? MusicStream::kOff : ReadMusicVolume());
}

SoundOptionsView SoundOptions_Read()
{
    SoundOptionsView view;
    view.slider[0] = ReadMasterSlider();
    // Inverse of EffectsScaleOf: 1.0 gives 3333, and 0.75 gives 1666.5, which is cut to 1666.
    view.slider[1] = int32_t(std::trunc((double(ReadEffectsScale()) - 0.5) * 6666.0));
    view.slider[2] = ReadMusicVolume() + kSoundSliderRange;
    for (uint32_t i = 0; i < 3; ++i)
        view.muted[i] = ReadSwitch(kMuteKeys[i], false);
    return view;
}

// The slider value matters only when unmuting: it is applied but not stored, because moving the
// slider has already stored it.
void SoundOptions_SetMuted(SoundVolumeKind kind, bool muted, int32_t sliderValue)
{
    WriteInt(kMuteKeys[Index(kind)], muted ? 1 : 0);
    if (!muted)
        ApplySlider(kind, sliderValue);
    else if (kind == SoundVolumeKind::Master)
        GetSoundSystem()->SetMasterVolume(kMuted);
    else if (kind == SoundVolumeKind::Effects)
        GetSoundSystem()->SetEffectsVolumeScale(0.0f);
    else
        GetMusicStream().SetMusicVolume(MusicStream::kOff);
}

void SoundOptions_MoveSlider(SoundVolumeKind kind, int32_t value)
{
    ApplySlider(kind, value);
    switch (kind)
    {
    case SoundVolumeKind::Master: WriteInt(kVolumeKeys[0], value); break;
    case SoundVolumeKind::Effects:
        Ini_WriteFloat(SettingsFile::GetFileName(), SettingsFile::GetSection(), kVolumeKeys[1], EffectsScaleOf(value));
        break;
    case SoundVolumeKind::Music: WriteInt(kVolumeKeys[2], Offset(value, -kSoundSliderRange)); break;
    }
    // A move also unmutes in the file; otherwise the next start would apply the mute instead of
    // the volume just chosen.
    WriteInt(kMuteKeys[Index(kind)], 0);
    if (kind == SoundVolumeKind::Music)
    {
        // ApplySlider has already passed the new volume to the stream, so it can be fetched here
        // and handed straight to the player before the state is applied.
        MusicStream& music = GetMusicStream();
        music.GetPlayer().SetVolume(music.GetMusicVolume());
        music.ApplyState();
    }
}
