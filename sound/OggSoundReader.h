#pragma once
// Ogg Vorbis files through libvorbisfile, over the reader's own file.
#include <atomic>
#include <cstdint>

#include "sound/SoundReader.h"

struct OggCallbacks;

class OggSoundReader : public SoundReader
{
public:
    OggSoundReader();
    ~OggSoundReader() override;

    bool Open(CFile* file) override;
    // 0 at once while another read of this reader runs.
    uint32_t Read(void* destination, uint32_t bytes) override;
    uint32_t Tell() override;
    bool Seek(uint32_t position) override;
    void Close() override;

    // The decoder's seek callback: as fseek, 0 when the file moved to the
    // place asked for, -1 otherwise (also for an origin other than 0, 1, 2).
    static int SeekCallback(void* source, int64_t offset, int origin);

private:
    friend struct OggCallbacks;

    void* m_decoder = nullptr; // an OggVorbis_File from the decoder pool
    bool m_opened = false;
    std::atomic<bool> m_busy{false};
};
