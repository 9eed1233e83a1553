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

const char* const kVolumeKeys[3] = {"Master Volume", "SFx Voume", "Music Volume"};
const char* const kMuteKeys[3] = {"Master Mute", "SFx Mute", "Music Mute"};

int ReadInt(const char* key, int defaultValue)
{
    return Ini_ReadInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), key, defaultValue);
}

void WriteInt(const char* key, int value)
{
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), key, value);
}

double ReadEffectsVolume()
{
    return Ini_ReadFloat(SettingsFile::GetFileName(), SettingsFile::GetSection(), kVolumeKeys[1], 1.0f);
}

// value + offset, saturated: the stored numbers may be anything.
int32_t Offset(int64_t value, int64_t offset)
{
    return int32_t(
        std::clamp<int64_t>(value + offset, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t Index(SoundVolumeKind kind)
{
    return uint32_t(kind);
}

float EffectsScaleOf(int32_t sliderValue)
{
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
    system.SetMasterVolume(ReadInt(kMuteKeys[0], 0) != 0 ? kMuted
                                                         : Offset(ReadInt(kVolumeKeys[0], 3333), -kSoundSliderRange));

    const double stored = ReadEffectsVolume();
    float scale = float(stored);
    // Unreadable: the default, written back like any correction.
    if (std::isnan(stored) || scale > 1.0f)
        scale = 1.0f;
    else if (scale < 0.5f)
        scale = 0.5f;
    if (std::isnan(stored) || scale != float(stored))
        Ini_WriteFloat(SettingsFile::GetFileName(), SettingsFile::GetSection(), kVolumeKeys[1], scale);
    system.SetEffectsVolumeScale(ReadInt(kMuteKeys[1], 0) != 0 ? 0.0f : scale);

    int channels = ReadInt("Sounds Mixing Channels", 32);
    if (channels != 32 && channels != 5)
    {
        channels = 32;
        WriteInt("Sounds Mixing Channels", channels);
    }
    system.SetChannelLimit(uint32_t(channels));

    system.SetStereo(ReadInt("Stereo Sounds", 1) != 0);

    GetMusicStream().SetMusicVolume(ReadInt(kMuteKeys[2], 0) != 0 ? MusicStream::kOff : ReadInt(kVolumeKeys[2], -1112));
}

SoundOptionsView SoundOptions_Read()
{
    SoundOptionsView view;
    // Values beyond a slider's range (or unreadable) show at its ends.
    view.slider[0] = std::clamp(ReadInt(kVolumeKeys[0], 3333), 0, kSoundSliderRange);
    const double steps = (ReadEffectsVolume() - 0.5) * 6666.0;
    view.slider[1] = std::isnan(steps) ? kSoundSliderRange
                                       : int32_t(std::trunc(std::fmin(std::fmax(steps, 0.0), kSoundSliderRange)));
    view.slider[2] = std::clamp(Offset(ReadInt(kVolumeKeys[2], -1112), kSoundSliderRange), 0, kSoundSliderRange);
    for (uint32_t i = 0; i < 3; ++i)
        view.muted[i] = ReadInt(kMuteKeys[i], 0) != 0;
    return view;
}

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
    WriteInt(kMuteKeys[Index(kind)], 0);
    if (kind == SoundVolumeKind::Music)
    {
        MusicStream& music = GetMusicStream();
        music.GetPlayer().SetVolume(music.GetMusicVolume());
        music.ApplyState();
    }
}
