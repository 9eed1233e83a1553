#pragma once
// A sound: one sample in a device buffer, loaded at once or when first
// played, or a duplicate of another sound sharing its sample data. A sound
// owns its chain of duplicates; owners unload it before deleting it
// (Sound_UnloadAndDelete).
#include <cstdint>

class SoundSystem;

class CSound
{
public:
    CSound() = default;
    // Releases no device resources; drops links of copies pending on it.
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Base: empty, 22050 Hz, not looping, not loaded, centre.
    virtual bool Init();
    // Makes this sound a duplicate of the source; false when the source is
    // not loaded yet (this becomes a pending copy, made on first need).
    virtual bool CopyFrom(const CSound& source);
    // Flag bit 0: when already playing, play a free duplicate instead.
    virtual void Play(uint32_t flags) = 0;
    virtual bool SetVolume(int32_t deviceVolume) = 0;
    // Base: completes a pending load; whether the value differs.
    virtual bool SetFrequency(int32_t hz);
    // Base: completes a pending load, stores a changed pan; whether it changed.
    virtual bool SetPan(int32_t pan);
    // Base: leaves the playing list; whether it was playing.
    virtual bool Stop();
    // Base: stops, forgets a pending load or copy, unloads and deletes the
    // copy chain. Copies still pending on this sound are made first.
    virtual bool Unload();
    virtual bool IsPlaying() = 0;
    virtual bool Load(const char* sourceName, uint32_t openFlags) = 0;

    bool SetSource(const char* name, bool looping, bool deferred, uint32_t openFlags);
    // Completes a pending load and a pending copy.
    void LoadNow();
    void Prepare() { LoadNow(); }
    void SetLooping(bool looping) { m_looping = looping; }

    uint32_t GetDataSize() const { return m_dataSize; }
    const char* GetPendingName() const { return m_sourceName; }
    CSound* GetPendingCopySource() const { return m_pendingCopy; }
    bool IsLooping() const { return m_looping; }
    bool IsLoaded() const { return m_loaded; }
    int32_t GetCurrentFrequency() const { return m_currentFrequency; }
    int32_t GetNaturalFrequency() const { return m_naturalFrequency; }
    int32_t GetPan() const { return m_pan; }
    CSound* GetNextCopy() const { return m_nextCopy; }

protected:
    void SetPendingCopy(CSound* source);

    uint32_t m_dataSize = 0;
    char* m_sourceName = nullptr;    // owned
    CSound* m_pendingCopy = nullptr; // not owning
    bool m_looping = false;
    bool m_loaded = false;
    int32_t m_currentFrequency = 22050;
    int32_t m_naturalFrequency = 22050;
    uint32_t m_copyRequestFrame = 0;
    CSound* m_nextCopy = nullptr; // owned
    CSound* m_nextPlaying = nullptr;
    int32_t m_pan = 0;

private:
    friend class SoundSystem;
    // Makes the copies pending on this sound before it goes.
    void CompletePendingCopies();
};

// Unload, then delete; Unload's result.
bool Sound_UnloadAndDelete(CSound* sound);
