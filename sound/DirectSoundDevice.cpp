#include "sound/DirectSoundDevice.h"

#include "platform/AudioDevice.h"
#include "sound/DirectSoundSound.h"

namespace
{

// The device exists from library load; GetSoundSystem also makes it on
// first use, so start-up order never matters.
const bool g_deviceMade = (GetDirectSoundDevice(), true);

} // namespace

bool SetPrimaryFormat(uint32_t rate, uint32_t bits, bool stereo)
{
    (void)bits; // the output is always 16-bit
    const uint32_t channels = stereo ? 2 : 1;
    return AudioDevice_Open(rate, channels) || AudioDevice_Open(22100, channels);
}

bool DirectSoundDevice::HasPrimary()
{
    return AudioDevice_IsOpen();
}

bool DirectSoundDevice::Init()
{
    SoundSystem::Init();
    if (HasPrimary())
        return true;
    return SetPrimaryFormat(44100, 16, IsStereo());
}

void DirectSoundDevice::Shutdown()
{
    SoundSystem::Shutdown();
    AudioDevice_Close();
}

CSound* DirectSoundDevice::CreateSound()
{
    DirectSoundSound* sound = new DirectSoundSound;
    sound->Init();
    return sound;
}

bool DirectSoundDevice::SetStereo(bool stereo)
{
    SoundSystem::SetStereo(stereo);
    if (!HasPrimary())
        return false;
    // Reopening waits for the device's running buffer to end (tens of
    // milliseconds): only a change of channels needs it.
    if (AudioDevice_GetChannels() != (stereo ? 2u : 1u))
        SetPrimaryFormat(44100, 16, stereo);
    return true;
}

DirectSoundDevice& GetDirectSoundDevice()
{
    // Never destroyed: lists of sounds empty at exit after it would have gone.
    static DirectSoundDevice* device = new DirectSoundDevice;
    return *device;
}

SoundSystem* GetSoundSystem()
{
    return &GetDirectSoundDevice();
}
