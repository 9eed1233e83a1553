#pragma once
// A sound on the platform's audio device: its own static buffer, or a
// duplicate sharing another sound's buffer memory.
#include "platform/AudioFormat.h"
#include "sound/CSound.h"

struct AudioBuffer;

class DirectSoundSound : public CSound
{
public:
    // Owners unload first; a buffer still held is released all the same.
    ~DirectSoundSound() override;

    bool Init() override;
    bool CopyFrom(const CSound& source) override;
    void Play(uint32_t flags) override;
    // At or below -3333 the sound is silent (-10000).
    bool SetVolume(int32_t deviceVolume) override;
    // Values outside 100..100000 Hz are ignored (true, nothing changes).
    bool SetFrequency(int32_t hz) override;
    bool SetPan(int32_t pan) override;
    bool Stop() override;
    bool Unload() override;
    bool IsPlaying() override;
    // Decodes the whole file into a new buffer.
    bool Load(const char* sourceName, uint32_t openFlags) override;

    AudioBuffer* GetBuffer() const { return m_buffer; }
    const WaveFormat& GetFormat() const { return m_format; }

private:
    void ReleaseBuffer();

    uint32_t m_bufferBytes = 0;
    AudioBuffer* m_buffer = nullptr;
    WaveFormat m_format;
};
