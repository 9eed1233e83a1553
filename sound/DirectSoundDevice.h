#pragma once
// The sound system on the platform's audio device: the output runs from
// Init to Shutdown, so the mixer runs all the time. Without an output every
// sound operation quietly does nothing.
#include "sound/SoundSystem.h"

class DirectSoundDevice : public SoundSystem
{
public:
    // Opens the output at 44100 Hz (22100 Hz when that fails); false when
    // there is no output at all.
    bool Init() override;
    // The handlers, then the output closes.
    void Shutdown() override;
    CSound* CreateSound() override;
    // Reopens the output with one or two channels; false without an output.
    bool SetStereo(bool stereo) override;

    // Whether the output is open (the design's primary buffer).
    static bool HasPrimary();
};

// The one device, made on first use whatever the order of start-up.
DirectSoundDevice& GetDirectSoundDevice();

// 16-bit output at the rate with one or two channels; when the device
// refuses, once more at 22100 Hz.
bool SetPrimaryFormat(uint32_t rate, uint32_t bits, bool stereo);
