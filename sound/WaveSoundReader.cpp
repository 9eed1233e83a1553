/*
 * Presents the sound data of a RIFF file as one run of decoded bytes. Open walks the chunks,
 * settles the output format and decoded size and leaves the file at the first data byte, where
 * Read expects it. PCM has no position of its own, only the file's; coded data goes through
 * ReadCoded, which counts source bytes consumed and decoded bytes delivered. For coded data Seek
 * reopens the codec and decodes up to the target.
 */
#include "sound/WaveSoundReader.h"

#include <algorithm>
#include <cstring>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "platform/AudioCodec.h"
#include "sound/SoundProfile.h"

namespace
{

// The 18 bytes of a format as the file holds them; the extra-bytes count is
// not trusted (the codec sees only formats without extra bytes).
WaveFormat ParseFormat(const uint8_t (&bytes)[18])
{
    WaveFormat format;
    format.formatTag = LoadLe16(bytes);
    format.channels = LoadLe16(bytes + 2);
    format.samplesPerSec = LoadLe32(bytes + 4);
    format.avgBytesPerSec = LoadLe32(bytes + 8);
    format.blockAlign = LoadLe16(bytes + 12);
    format.bitsPerSample = LoadLe16(bytes + 14);
    format.cbSize = 0;
    return format;
}

} // namespace

WaveSoundReader::~WaveSoundReader()
{
    Close();
}

void WaveSoundReader::Close()
{
    AudioCodec_Close(m_codec);
    m_codec = nullptr;
    m_delivered = 0;
    m_consumed = 0;
    m_dataPosition = 0;
    m_decodedSize = 0;
    m_sourceSize = 0;
    m_cutShort = false;
    SoundReader::Close();
}

bool WaveSoundReader::Open(CFile* file)
{
    Close();
    m_file = file;
    if (!m_file)
        return false;
    uint32_t riff = 0, length = 0, wave = 0;
    m_file->ReadU32(riff).ReadU32(length).ReadU32(wave);
    // Chunk positions are 64-bit: a lying size never wraps the walk.
    const uint64_t fileSize = m_file->GetSize();
    const uint64_t end = std::min<uint64_t>(length, fileSize);
    uint64_t position = 12;
    bool haveFormat = false, haveData = false;
    uint32_t factSamples = 0;
    bool haveFact = false;
    // Coded data also needs its sample count, which may follow the data.
    auto missing = [&] {
        // The tag is tested only once a format has been parsed. PCM ends the walk at format plus
        // data and needs no fact chunk.
        return !haveFormat || !haveData || (m_sourceFormat.formatTag != WaveFormat::kPcm && !haveFact);
    };
    while (missing() && position < end)
    {
        if (!m_file->Seek(uint32_t(position)))
            break;
        uint32_t id = 0, size = 0;
        m_file->ReadU32(id).ReadU32(size);
        const uint64_t body = position + 8;
        if (body > fileSize)
            break;
        if (id == FourCC("fmt "))
        {
            uint8_t bytes[18] = {};
            // With a 16-byte format chunk this runs two bytes into the next one; those two are not
            // used, and the walk goes on from position, not from where the read stopped.
            m_file->Read(bytes, sizeof bytes);
            m_sourceFormat = ParseFormat(bytes);
            haveFormat = true;
        }
        else if (id == FourCC("data"))
        {
            m_dataPosition = uint32_t(body);
            // Only the bytes the file holds.
            m_sourceSize = uint32_t(std::min<uint64_t>(size, fileSize - body));
            // A chunk claiming 5000 bytes with 3000 left in the file gets a source size of 3000
            // and sets this.
            m_cutShort = m_sourceSize < size;
            haveData = true;
        }
        else if (id == FourCC("fact"))
        {
            m_file->ReadU32(factSamples);
            haveFact = true;
        }
        // Chunks are padded to an even size.
        position = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
    {
        Close();
        return false;
    }
    m_file->Seek(m_dataPosition);
    if (m_sourceFormat.formatTag == WaveFormat::kPcm)
    {
        m_format = new WaveFormat(m_sourceFormat);
        m_decodedSize = m_sourceSize;
        return true;
    }
    WaveFormat pcm;
    if (!AudioCodec_SuggestPcm(m_sourceFormat, &pcm))
    {
        Close();
        return false;
    }
    m_codec = AudioCodec_Open(m_sourceFormat, pcm);
    if (!m_codec)
    {
        Close();
        return false;
    }
    m_format = new WaveFormat(pcm);
    // Never more than the data can decode to.
    const uint64_t declared = haveFact ? uint64_t(pcm.bitsPerSample / 8) * pcm.channels * factSamples : 0;
    uint32_t perSource = 0;
    AudioCodec_SourceSizeFor(m_codec, 2, &perSource); // source bytes per two decoded bytes
    const uint64_t possible = perSource ? uint64_t(m_sourceSize) * 2 / perSource : 0;
    // With one source byte per two decoded, 8000 source bytes can give 16000, so 9000 declared
    // samples of 16-bit mono (18000 bytes) are cut to 16000. Without a fact chunk, or with no
    // ratio from the codec, the size is 0 and reads deliver nothing.
    m_decodedSize = uint32_t(std::min(declared, possible));
    return true;
}

uint32_t WaveSoundReader::Read(void* destination, uint32_t bytes)
{
    SoundReadScope scope;
    if (!m_file || !destination)
        return 0;
    if (m_codec)
        return ReadCoded(static_cast<uint8_t*>(destination), bytes);
    // Nothing past the data chunk.
    const uint32_t position = m_file->Tell();
    // Summed in 64 bits, so offset plus size cannot wrap. With 44 bytes left before this end, a
    // request for 100 gets 44.
    const uint64_t dataEnd = uint64_t(m_dataPosition) + m_sourceSize;
    if (position < m_dataPosition || position >= dataEnd)
        return 0;
    return m_file->Read(destination, uint32_t(std::min<uint64_t>(bytes, dataEnd - position)));
}

uint32_t WaveSoundReader::ReadCoded(uint8_t* destination, uint32_t bytes)
{
    const uint32_t want = std::min(bytes, m_decodedSize - m_delivered);
    if (want == 0)
        return 0;
    const bool first = m_delivered == 0 && m_consumed == 0;
    const uint32_t sourceLeft = m_sourceSize - m_consumed;
    const uint32_t endFlags = kAudioConvertEnd | (first ? uint32_t(kAudioConvertStart) : 0u);
    uint32_t flags = kAudioConvertBlockAlign | (first ? uint32_t(kAudioConvertStart) : 0u);
    uint32_t length = 0;
    // The request that completes the sound hands over all the source left with the end flag and
    // without block alignment. Earlier ones take the source size the codec names, or as many bytes
    // as are wanted if it names none.
    if (m_delivered + want >= m_decodedSize)
    {
        length = sourceLeft;
        flags = endFlags;
    }
    else if (!AudioCodec_SourceSizeFor(m_codec, want, &length))
        length = want;
    if (length >= sourceLeft)
    {
        length = sourceLeft;
        flags = endFlags;
    }
    if (length == 0)
        return 0;
    if (m_source.size() < length)
        m_source.resize(length);
    const uint32_t read = m_file->Read(m_source.data(), length);
    uint32_t used = 0, written = 0;
    if (!AudioCodec_Convert(m_codec, m_source.data(), read, destination, want, flags, &used, &written))
        return 0;
    // Steps back over what the codec left: 1000 read and 996 used moves the file back 4, so the
    // next call starts at the first unconsumed byte.
    if (used < read)
        m_file->SeekRelative(-int32_t(read - used));
    m_consumed += used;
    m_delivered += written;
    // The source is used up before the declared samples: the rest is silence.
    if ((m_consumed >= m_sourceSize || read < length) && m_delivered < m_decodedSize)
    {
        // With 4096 wanted, 4000 written and enough of the sound still due, 96 bytes are filled
        // and counted as delivered like decoded ones.
        const uint32_t fill = std::min(want - written, m_decodedSize - m_delivered);
        std::memset(destination + written, 0, fill);
        written += fill;
        m_delivered += fill;
    }
    return written;
}

uint32_t WaveSoundReader::Tell()
{
    if (!m_file)
        return 0;
    if (m_codec)
        return m_delivered;
    const uint32_t position = m_file->Tell();
    return position > m_dataPosition ? position - m_dataPosition : 0;
}

// The zeroed counters make the next ReadCoded start a fresh conversion from the first data byte.
bool WaveSoundReader::RestartConversion()
{
    AudioCodec_Close(m_codec);
    WaveFormat pcm;
    GetFormat(&pcm);
    m_codec = AudioCodec_Open(m_sourceFormat, pcm);
    m_consumed = 0;
    m_delivered = 0;
    return m_codec && m_file->Seek(m_dataPosition);
}

bool WaveSoundReader::Seek(uint32_t position)
{
    if (!m_file)
        return false;
    // PCM can jump straight there; a position past the end lands on the end, where Read returns 0.
    if (!m_codec)
        return m_file->Seek(m_dataPosition + std::min(position, m_sourceSize));
    // Coded data decodes forward from its start.
    if (!RestartConversion())
        return false;
    uint8_t discard[4096];
    position = std::min(position, m_decodedSize);
    // Seeking to 10000 decodes and drops 4096, 4096 and 1808 bytes when the reads come back full.
    // A read of 0 has to end the loop, since m_delivered would no longer advance.
    while (m_delivered < position)
    {
        if (ReadCoded(discard, std::min<uint32_t>(sizeof discard, position - m_delivered)) == 0)
            return false;
    }
    return true;
}
