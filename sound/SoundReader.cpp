/*
 * Holds what the sound readers share: plain file access, the split and blended reads for a
 * circular buffer, and the choice of reader for a file. Both split reads go through the virtual
 * Read, so they work on whatever PCM a derived reader delivers. When data must be spread over two
 * regions it is first gathered in a pooled scratch block, which stays with the reader until Close.
 */
#include "sound/SoundReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "sound/OggSoundReader.h"
#include "sound/SoundProfile.h"
#include "sound/SoundReaderPools.h"
#include "sound/WaveSoundReader.h"

namespace
{

// The cast restores the sign: bytes FF FF load as 65535 and become -1.
int16_t LoadSample(const uint8_t* p)
{
    return int16_t(LoadLe16(p));
}

void StoreSample(uint8_t* p, int32_t value)
{
    p[0] = uint8_t(uint32_t(value) & 0xFF);
    p[1] = uint8_t((uint32_t(value) >> 8) & 0xFF);
}

} // namespace

SoundReader::~SoundReader()
{
    // Named with its class because a destructor no longer reaches derived overrides; a derived
    // reader must release its own state itself.
    SoundReader::Close();
}

uint32_t SoundReader::Read(void* destination, uint32_t bytes)
{
    SoundReadScope scope;
    return m_file ? m_file->Read(destination, bytes) : 0;
}

uint32_t SoundReader::Tell()
{
    return m_file ? m_file->Tell() : 0;
}

bool SoundReader::Seek(uint32_t position)
{
    return m_file && m_file->Seek(position);
}

// Each pointer is nulled after its release, so a second Close, such as the destructor's, does
// nothing.
void SoundReader::Close()
{
    SoundScratchPool_Give(m_scratch);
    m_scratch = nullptr;
    delete m_format;
    m_format = nullptr;
    delete m_file;
    m_file = nullptr;
}

bool SoundReader::GetFormat(WaveFormat* out) const
{
    if (!m_format || !out)
        return false;
    *out = WaveFormat();
    out->formatTag = WaveFormat::kPcm;
    out->channels = m_format->channels;
    out->samplesPerSec = m_format->samplesPerSec;
    out->avgBytesPerSec = m_format->avgBytesPerSec;
    out->blockAlign = m_format->blockAlign;
    out->bitsPerSample = m_format->bitsPerSample;
    out->cbSize = 0;
    return true;
}

// Returns 0 both at the end of data and when no block could be had; callers tell these apart by
// checking m_scratch.
uint32_t SoundReader::ReadIntoScratch(uint32_t bytes)
{
    if (!m_scratch)
        m_scratch = static_cast<uint8_t*>(SoundScratchPool_Take());
    if (!m_scratch)
        return 0;
    return std::min(Read(m_scratch, bytes), bytes);
}

uint32_t SoundReader::ReadSplit(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes)
{
    // Unsigned 8-bit PCM has its midpoint at 0x80, while 16-bit samples rest at 0.
    const uint8_t silence = m_format && m_format->bitsPerSample == 8 ? 0x80 : 0;
    // A single region is read in place, so the scratch size does not limit it.
    if (secondBytes == 0)
    {
        const uint32_t got = std::min(Read(first, firstBytes), firstBytes);
        std::memset(static_cast<uint8_t*>(first) + got, silence, firstBytes - got);
        return got;
    }
    // Added in 64 bits, so two huge sizes cannot wrap to a small sum. On this return both regions
    // are left untouched.
    if (uint64_t(firstBytes) + secondBytes > kScratchBytes)
        return 0;
    const uint32_t delivered = ReadIntoScratch(firstBytes + secondBytes);
    if (!m_scratch)
        return 0;
    // Delivered bytes land in order across both regions; the rest is silence.
    std::memset(m_scratch + delivered, silence, firstBytes + secondBytes - delivered);
    // With regions of 600 and 400 bytes and 700 delivered, the second gets 100 bytes of sound and
    // 300 of silence.
    std::memcpy(first, m_scratch, firstBytes);
    std::memcpy(second, m_scratch + firstBytes, secondBytes);
    return delivered;
}

uint32_t SoundReader::ReadSplitBlended(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes, float t)
{
    if (uint64_t(firstBytes) + secondBytes > kScratchBytes)
        return 0;
    const uint32_t delivered = ReadIntoScratch(firstBytes + secondBytes);
    if (!m_scratch)
        return 0;
    std::memset(m_scratch + delivered, 0, firstBytes + secondBytes - delivered);
    // t is the share of the old sound that stays. Old 1000, new 3000 and t = 0.25 give 2000 x 0.75
    // + 1000 = 2500; a NaN counts as 0, so the new sound replaces the old.
    const float keep = 1.0f - (std::isnan(t) ? 0.0f : t);
    auto blend = [&](uint8_t* region, uint32_t bytes, const uint8_t* fresh) {
        // Whole samples only: an odd last byte stays as it was.
        for (uint32_t i = 0; i + 1 < bytes; i += 2)
        {
            const float old = float(LoadSample(region + i));
            const float value = std::trunc((float(LoadSample(fresh + i)) - old) * keep + old);
            StoreSample(region + i, int32_t(std::clamp(value, -32767.0f, 32767.0f)));
        }
    };
    blend(static_cast<uint8_t*>(first), firstBytes, m_scratch);
    if (second)
        blend(static_cast<uint8_t*>(second), secondBytes, m_scratch + firstBytes);
    return delivered;
}

SoundReader* OpenSoundReader(const char* name, uint32_t openFlags)
{
    CFile* file = new CFile;
    if (!name || !file->Open(name, openFlags | kFileRead))
    {
        delete file;
        return nullptr;
    }
    uint32_t tag = 0, length = 0, form = 0;
    file->ReadU32(tag).ReadU32(length).ReadU32(form);
    // The three header words were read only to choose the reader, which must parse the file from
    // its start.
    file->Seek(0);
    SoundReader* reader = nullptr;
    if (tag == FourCC("RIFF") && form == FourCC("WAVE"))
        reader = new WaveSoundReader;
    else
        reader = new OggSoundReader;
    // Open owns the file even when it fails, so only the reader is deleted here.
    if (!reader->Open(file))
    {
        delete reader;
        return nullptr;
    }
    return reader;
}
