#pragma once
// The user's sound settings, kept in section "Options" of the settings
// file: master, effects and music volume, each with a mute switch, the
// channel limit and stereo output. Applied once at start-up; the sound
// options dialog shows them as three sliders of 0..3333 with mute boxes and
// writes and applies every change at once through the functions below.
#include <cstdint>

// At start-up, after the sound system's Init: sets the master volume, the
// effects scale (corrected to 0.5..1.0 and written back), the channel limit
// (32 or 5, anything else becomes 32, written back), stereo output and the
// music stream's volume (making the stream).
void ApplySoundSettings();

enum class SoundVolumeKind : uint32_t
{
    Master = 0,
    Effects = 1,
    Music = 2
};

constexpr int32_t kSoundSliderRange = 3333;

// What the dialog shows: each slider's value and whether its mute box is checked.
struct SoundOptionsView
{
    int32_t slider[3] = {};
    bool muted[3] = {};
};
SoundOptionsView SoundOptions_Read();

// A mute box was clicked: stores its state and applies the volume, silent
// when checked, else the slider's. The music takes it at its next update.
void SoundOptions_SetMuted(SoundVolumeKind kind, bool muted, int32_t sliderValue);
// A slider moved: applies and stores its volume and clears its mute (the
// dialog unchecks the box). The music starts, stops or changes at once.
void SoundOptions_MoveSlider(SoundVolumeKind kind, int32_t value);
