/*
 * Expands G.711 bytes to 16-bit samples, one source byte to two destination bytes.
 * AudioCodec_SuggestPcm decides which sources are accepted, and AudioCodec_Open asks it again
 * before it makes a stream. The stream keeps only the tag and channel count: each byte decodes on
 * its own, so nothing carries over between AudioCodec_Convert calls.
 */
#include "platform/AudioCodec.h"

#include <algorithm>

struct AudioCodecStream
{
    uint16_t tag;
    uint16_t channels;
};

namespace
{

int16_t DecodeALaw(uint8_t code)
{
    // A-law is sent with its even bits inverted. Code 0xD5 becomes 0x80: exponent 0, mantissa 0,
    // magnitude 8, and the set top bit means positive, so +8.
    code ^= 0x55;
    const int exponent = (code >> 4) & 7;
    const int mantissa = code & 0x0F;
    int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
    return int16_t((code & 0x80) ? magnitude : -magnitude);
}

int16_t DecodeMuLaw(uint8_t code)
{
    // Mu-law is sent fully inverted, and here the top bit means negative. Code 0x00 becomes 0xFF:
    // (120 + 132) << 7 less 132 gives -32124.
    code = uint8_t(~code);
    const int exponent = (code >> 4) & 7;
    const int mantissa = code & 0x0F;
    const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return int16_t((code & 0x80) ? -magnitude : magnitude);
}

bool IsKnownTag(uint16_t tag)
{
    return tag == WaveFormat::kALaw || tag == WaveFormat::kMuLaw;
}

} // namespace

bool AudioCodec_SuggestPcm(const WaveFormat& source, WaveFormat* pcm)
{
    // G.711 carries one byte per sample and no extra format bytes.
    if (!pcm || !IsKnownTag(source.formatTag) || source.channels == 0 || source.channels > 2 ||
        source.samplesPerSec == 0 || source.bitsPerSample != 8 || source.cbSize != 0)
        return false;
    *pcm = WaveFormat::Pcm(source.samplesPerSec, 16, source.channels);
    return true;
}

AudioCodecStream* AudioCodec_Open(const WaveFormat& source, const WaveFormat& pcm)
{
    WaveFormat expected;
    if (!AudioCodec_SuggestPcm(source, &expected) || pcm.formatTag != WaveFormat::kPcm ||
        pcm.channels != expected.channels || pcm.bitsPerSample != 16 || pcm.samplesPerSec != expected.samplesPerSec)
        return nullptr;
    return new AudioCodecStream{source.formatTag, source.channels};
}

void AudioCodec_Close(AudioCodecStream* stream)
{
    delete stream;
}

bool AudioCodec_SourceSizeFor(AudioCodecStream* stream, uint32_t destinationBytes, uint32_t* sourceBytes)
{
    // An odd destination size rounds down, as half a sample cannot be written.
    if (!stream || !sourceBytes)
        return false;
    *sourceBytes = destinationBytes / 2;
    return true;
}

bool AudioCodec_Convert(AudioCodecStream* stream, const uint8_t* source, uint32_t sourceBytes, uint8_t* destination,
                        uint32_t destinationBytes, uint32_t flags, uint32_t* sourceUsed, uint32_t* destinationUsed)
{
    if (!stream || (!source && sourceBytes) || (!destination && destinationBytes))
        return false;
    uint32_t count = std::min(sourceBytes, destinationBytes / 2);
    // One byte per channel makes a block, so 5 stereo bytes become 4 and the caller offers the
    // last one again.
    if (flags & kAudioConvertBlockAlign)
        count -= count % stream->channels;
    for (uint32_t i = 0; i < count; ++i)
    {
        const int16_t sample = stream->tag == WaveFormat::kALaw ? DecodeALaw(source[i]) : DecodeMuLaw(source[i]);
        // Low byte first on any host, which is the order of WAVE data.
        destination[2 * i] = uint8_t(uint16_t(sample) & 0xFF);
        destination[2 * i + 1] = uint8_t(uint16_t(sample) >> 8);
    }
    if (sourceUsed)
        *sourceUsed = count;
    if (destinationUsed)
        *destinationUsed = count * 2;
    return true;
}
