/*
 * Decodes Ogg Vorbis to 16-bit PCM, with callbacks that lead the library back to the reader's own
 * CFile. Open passes the reader as the data source, checks the stream and sets the sizes and the
 * format; Read then decodes, while Tell and Seek convert between seconds and byte positions in the
 * decoded sound. The decoder block stays with the reader from construction to destruction, and
 * m_opened tells whether it holds a stream that ov_clear must release.
 */
#include "sound/OggSoundReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/CFile.h"
#include "sound/SoundProfile.h"
#include "sound/SoundReaderPools.h"

namespace
{

OggVorbis_File* Decoder(void* block)
{
    return static_cast<OggVorbis_File*>(block);
}

} // namespace

// The decoder reaches the file through these; the source is the reader.
struct OggCallbacks
{
    static CFile* File(void* source);

    static size_t Read(void* buffer, size_t size, size_t count, void* source)
    {
        CFile* file = File(source);
        if (!file || size == 0)
            return 0;
        const uint64_t wanted = uint64_t(size) * count;
        const uint32_t bytes = uint32_t(std::min<uint64_t>(wanted, UINT32_MAX));
        // As fread, this counts whole items: 22 bytes read at size 4 give 5.
        return file->Read(buffer, bytes) / size;
    }

    static int Seek(void* source, ogg_int64_t offset, int origin)
    {
        return OggSoundReader::SeekCallback(source, offset, origin);
    }

    static int Close(void* source)
    {
        if (CFile* file = File(source))
            file->Close();
        return 1;
    }

    static long Tell(void* source)
    {
        CFile* file = File(source);
        return file ? long(file->Tell()) : -1;
    }
};

CFile* OggCallbacks::File(void* source)
{
    return source ? static_cast<OggSoundReader*>(source)->m_file : nullptr;
}

OggSoundReader::OggSoundReader() : m_decoder(OggDecoderPool_Take()) {}

OggSoundReader::~OggSoundReader()
{
    // The stream must be released before the block returns to the pool for another reader.
    Close();
    OggDecoderPool_Give(m_decoder);
}

int OggSoundReader::SeekCallback(void* source, int64_t offset, int origin)
{
    CFile* file = OggCallbacks::File(source);
    if (!file || !file->IsOpen())
        return -1;
    int64_t target = 0;
    switch (origin)
    {
    case 0: target = offset; break;
    case 1: target = int64_t(file->Tell()) + offset; break;
    case 2: target = file->GetSize(); break;
    default: return -1;
    }
    // The end itself is a valid target. In a file of 1000 bytes, moving 200 on from 900 gives 1100
    // and fails. The check also keeps the cast below from wrapping.
    if (target < 0 || target > int64_t(file->GetSize()))
        return -1;
    return file->Seek(uint32_t(target)) ? 0 : -1;
}

bool OggSoundReader::Open(CFile* file)
{
    // Must precede the assignment, since closing the old stream reaches its file through m_file.
    Close();
    m_file = file;
    if (!m_file || !m_decoder)
        return false;
    const ov_callbacks callbacks = {OggCallbacks::Read, OggCallbacks::Seek, OggCallbacks::Close, OggCallbacks::Tell};
    if (ov_open_callbacks(this, Decoder(m_decoder), nullptr, 0, callbacks) != 0)
        return false;
    // Set before the checks below, so that their Close also clears the decoder. After a failed
    // ov_open_callbacks there is nothing to clear.
    m_opened = true;
    const vorbis_info* info = ov_info(Decoder(m_decoder), -1);
    const ogg_int64_t samples = ov_pcm_total(Decoder(m_decoder), -1);
    if (!info || info->channels < 1 || info->channels > 0xFFFF || info->rate < 1 || info->rate > INT32_MAX ||
        samples < 0)
    {
        Close();
        return false;
    }
    // One second of stereo at 44100 Hz is 44100 * 2 * 2 = 176400 bytes.
    m_decodedSize = uint32_t(uint64_t(samples) * uint64_t(info->channels) * 2);
    m_sourceSize = m_file->GetSize();
    m_format = new WaveFormat(WaveFormat::Pcm(uint32_t(info->rate), 16, uint16_t(info->channels)));
    return true;
}

uint32_t OggSoundReader::Read(void* destination, uint32_t bytes)
{
    SoundReadScope scope;
    // The exchange comes last, so a call refused for another reason never leaves the flag set.
    if (!m_opened || !destination || m_busy.exchange(true))
        return 0;
    char* out = static_cast<char*>(destination);
    uint32_t delivered = 0;
    int skipped = 0;
    while (delivered < bytes)
    {
        int stream = 0;
        const long want = long(std::min<uint32_t>(bytes - delivered, 1u << 20));
        const long got = ov_read(Decoder(m_decoder), out + delivered, int(want), 0, 2, 1, &stream);
        // Both codes are negative, so they must be tested before the general end-or-error case.
        if (got == OV_HOLE || got == OV_EBADLINK)
        {
            // Damaged data: skip it, but not forever.
            if (++skipped > 1000)
                break;
            continue;
        }
        if (got <= 0)
            break;
        delivered += uint32_t(got);
    }
    m_busy.store(false);
    return delivered;
}

uint32_t OggSoundReader::Tell()
{
    if (!m_opened || !m_format)
        return 0;
    const double seconds = ov_time_tell(Decoder(m_decoder));
    // At 176400 bytes per second, 1.5 seconds is byte 264600; Seek divides by the same rate.
    return seconds > 0 ? uint32_t(std::trunc(seconds * m_format->avgBytesPerSec)) : 0;
}

bool OggSoundReader::Seek(uint32_t position)
{
    if (!m_opened || !m_format || m_format->avgBytesPerSec == 0)
        return false;
    return ov_time_seek(Decoder(m_decoder), double(position) / m_format->avgBytesPerSec) == 0;
}

void OggSoundReader::Close()
{
    // ov_clear calls OggCallbacks::Close, which needs m_file, so it runs before the base class
    // closes.
    if (m_opened)
        ov_clear(Decoder(m_decoder));
    m_opened = false;
    m_decodedSize = 0;
    m_sourceSize = 0;
    SoundReader::Close();
}
