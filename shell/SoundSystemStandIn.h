#pragma once
// Stand-in for the sound system's shutdown call: records that every sound
// was stopped, until the real sound system replaces it.

class SoundSystemStandIn
{
public:
    void StopAllSounds();
    int GetStopAllSoundsCount() const { return m_stopAllSounds; }
    // Called on every StopAllSounds, so a test can see it from a process
    // that is about to end.
    void SetStopAllSoundsObserver(void (*observer)()) { m_observer = observer; }

private:
    int m_stopAllSounds = 0;
    void (*m_observer)() = nullptr;
};

SoundSystemStandIn& GetSoundSystem();
