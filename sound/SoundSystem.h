#pragma once
// The sound effects' core: the one sound system of the process keeps the
// list of sounds playing, limits how many play at once, hands out free
// duplicates of a sound that is already playing and turns the master and
// effects volumes into the volume of every sound it starts. Music does not
// pass through here; it only reads the master volume.
#include <cstdint>
#include <vector>

class CSound;

class SoundSystem
{
public:
    using ShutdownHandler = void (*)();

    SoundSystem() = default;
    // Frees the handlers without calling them.
    virtual ~SoundSystem() = default;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Base: empties the playing list; true.
    virtual bool Init();
    // Base: calls the shutdown handlers in the order of registration and
    // forgets them (a second call finds none). The device also closes.
    virtual void Shutdown();
    virtual void AddShutdownHandler(ShutdownHandler handler);
    // A new, empty sound of the device's kind, owned by the caller.
    virtual CSound* CreateSound() = 0;
    // Base: stores the flag; true.
    virtual bool SetStereo(bool stereo);

    // Once per game update.
    void AdvanceFrame() { ++m_frameCounter; }
    // Whether sound may start now (called by the sound's Play); flag bit 0
    // plays a free duplicate when the sound is already playing.
    bool PlaySound(CSound* sound, uint32_t flags);
    bool RemoveFromPlayingList(CSound* sound);
    // IsPlaying; a sound that has stopped also leaves the list.
    bool IsStillPlaying(CSound* sound);
    // A duplicate of the sound that is free to play, at most one per update.
    CSound* GetAvailableCopy(CSound* sound);
    bool StopAllSounds();

    bool SetChannelLimit(uint32_t limit);
    bool SetEffectsVolumeScale(float scale);
    void SetMasterVolume(int32_t volume) { m_masterVolume = volume; }
    // The volume a started effect gets, from the master volume and the
    // effects scale.
    int32_t GetDeviceVolume() const;

    uint32_t GetChannelLimit() const { return m_channelLimit; }
    uint32_t GetFrameCounter() const { return m_frameCounter; }
    float GetEffectsVolumeScale() const { return m_effectsScale; }
    int32_t GetMasterVolume() const { return m_masterVolume; }
    bool IsStereo() const { return m_stereo != 0; }
    // The sounds on the playing list, head first.
    std::vector<CSound*> GetPlayingList() const;

private:
    // Counts the playing sounds, dropping the ones that have stopped.
    uint32_t CountPlaying();

    uint32_t m_channelLimit = 16;
    uint32_t m_frameCounter = 1;
    CSound* m_playing = nullptr; // not owning
    float m_effectsScale = 0.0f; // silent until the settings are applied
    int32_t m_masterVolume = 0;
    uint8_t m_stereo = 1;
    std::vector<ShutdownHandler> m_shutdownHandlers;
};

// The process-wide sound system, made on first use.
SoundSystem* GetSoundSystem();
