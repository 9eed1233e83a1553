#pragma once
// RIFF WAVE files: PCM data as stored, coded data (G.711) through the
// platform's codec. Positions (Tell, Seek) count decoded bytes from the
// first sample.
#include <cstdint>
#include <vector>

#include "sound/SoundReader.h"

struct AudioCodecStream;

// A RIFF tag as the little-endian 32-bit field holding it reads.
constexpr uint32_t FourCC(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) | (uint32_t(uint8_t(text[1])) << 8) | (uint32_t(uint8_t(text[2])) << 16) |
           (uint32_t(uint8_t(text[3])) << 24);
}

class WaveSoundReader : public SoundReader
{
public:
    ~WaveSoundReader() override;

    bool Open(CFile* file) override;
    uint32_t Read(void* destination, uint32_t bytes) override;
    uint32_t Tell() override;
    bool Seek(uint32_t position) override;
    void Close() override;

private:
    uint32_t ReadCoded(uint8_t* destination, uint32_t bytes);
    bool RestartConversion();

    AudioCodecStream* m_codec = nullptr;
    WaveFormat m_sourceFormat;
    std::vector<uint8_t> m_source; // grown on demand, never shrunk
    uint32_t m_dataPosition = 0;
    uint32_t m_delivered = 0;
    uint32_t m_consumed = 0;
};
