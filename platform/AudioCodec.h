#pragma once
// Decoding of compressed WAVE data into 16-bit PCM, in place of the
// system's audio compression manager: suggest a PCM format for a coded
// one, open a conversion, size it and convert piece by piece. Only G.711
// A-law (tag 6) and mu-law (tag 7) are known; any other tag has no
// suggestion, so its file cannot be decoded.
#include <cstdint>

#include "platform/AudioFormat.h"

enum : uint32_t
{
    kAudioConvertBlockAlign = 0x04,
    kAudioConvertStart = 0x10,
    kAudioConvertEnd = 0x20,
};

struct AudioCodecStream;

// 16-bit PCM at the source's rate and channel count; false for a tag the
// codec does not know or a format it cannot describe.
bool AudioCodec_SuggestPcm(const WaveFormat& source, WaveFormat* pcm);
// Null when the pair is not a conversion the codec makes.
AudioCodecStream* AudioCodec_Open(const WaveFormat& source, const WaveFormat& pcm);
void AudioCodec_Close(AudioCodecStream* stream);
// The source bytes that decode to destinationBytes; false on a null stream.
bool AudioCodec_SourceSizeFor(AudioCodecStream* stream, uint32_t destinationBytes, uint32_t* sourceBytes);
// Decodes as much of the source as fits the destination; with
// kAudioConvertBlockAlign only whole blocks are taken. Reports the bytes
// used and written; false on a null stream or buffer.
bool AudioCodec_Convert(AudioCodecStream* stream, const uint8_t* source, uint32_t sourceBytes, uint8_t* destination,
                        uint32_t destinationBytes, uint32_t flags, uint32_t* sourceUsed, uint32_t* destinationUsed);
