#pragma once
// The PCM and coded formats that sound buffers and sound files describe,
// field for field as a WAVE file's "fmt " chunk holds them. A value type
// only: files are read into it field by field, never overlaid.
#include <cstdint>

struct WaveFormat
{
    static constexpr uint16_t kPcm = 1;
    static constexpr uint16_t kALaw = 6;
    static constexpr uint16_t kMuLaw = 7;

    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t cbSize = 0;

    // PCM with the rest derived from these.
    static WaveFormat Pcm(uint32_t rate, uint16_t bits, uint16_t channelCount)
    {
        WaveFormat format;
        format.formatTag = kPcm;
        format.channels = channelCount;
        format.samplesPerSec = rate;
        format.bitsPerSample = bits;
        format.blockAlign = uint16_t(bits / 8 * channelCount);
        format.avgBytesPerSec = format.blockAlign * rate;
        return format;
    }
};
