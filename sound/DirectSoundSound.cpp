/*
 * Gives a sound its buffer on the audio device. Load decodes a whole file through a SoundReader,
 * checks its format and length, and copies the bytes into a new buffer; CopyFrom duplicates the
 * buffer of a loaded source instead. The base class keeps the pending work, loop flag, pan and
 * frequency, and the overrides here call it first and touch the device only if its result and the
 * buffer allow it. Without an open output, Load, CopyFrom and Play do nothing.
 */
#include "sound/DirectSoundSound.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/DString.h"
#include "objects/DataErrorPolicy.h"
#include "objects/ObjectFileReads.h"
#include "platform/AudioDevice.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundProfile.h"
#include "sound/SoundReader.h"

namespace
{

constexpr int32_t kSilent = -10000;
// A sound loaded whole: the game's are a few seconds (66 KB the longest),
// music streams. Past a minute, or 16 MB, it is no game sound.
constexpr uint32_t kMaxLoadedSoundSeconds = 60;
constexpr uint32_t kMaxLoadedSoundBytes = 16u << 20;

// "Sound Too Long" / "Damaged Sound", once a run for each file.
void ReportSound(const char* title, const char* name, const char* what)
{
    DString text;
    text.Format("The sound \"%s\" %s", ObjectFile_QuotePiece(name ? name : "").CStr(), what);
    DataErrors_Warn(title, text.CStr());
}
constexpr int32_t kQuietest = -3333;

// Reads the reader out, at most its decoded size; the memory grows with
// what is delivered, never from a declared size alone.
std::vector<uint8_t> ReadWhole(SoundReader& reader)
{
    constexpr uint32_t kChunk = 1 << 16;
    const uint32_t limit = reader.GetDecodedSize();
    std::vector<uint8_t> bytes;
    while (bytes.size() < limit)
    {
        // A decoded size of 150000 bytes is asked for as 65536, 65536 and 18928. A short read
        // keeps only the bytes delivered, and a read of none ends the loop.
        const uint32_t want = std::min<uint32_t>(kChunk, limit - uint32_t(bytes.size()));
        const size_t at = bytes.size();
        bytes.resize(at + want);
        const uint32_t got = std::min(reader.Read(bytes.data() + at, want), want);
        bytes.resize(at + got);
        if (got == 0)
            break;
    }
    return bytes;
}

} // namespace

DirectSoundSound::~DirectSoundSound()
{
    ReleaseBuffer();
}

void DirectSoundSound::ReleaseBuffer()
{
    // The pointer is cleared with the release, so the destructor running after Unload does not
    // release the same buffer twice.
    AudioBuffer_Release(m_buffer);
    m_buffer = nullptr;
}

bool DirectSoundSound::Init()
{
    // The buffer itself stays untouched here; Load and Unload are what release it.
    CSound::Init();
    m_bufferBytes = 0;
    m_format = WaveFormat();
    return true;
}

bool DirectSoundSound::Load(const char* sourceName, uint32_t openFlags)
{
    ProfileScope scope(g_soundLaodSection);
    if (!DirectSoundDevice::HasPrimary())
        return false;
    // The old buffer goes before the file is opened, so a failed load leaves the sound empty
    // rather than playing its former sample.
    ReleaseBuffer();
    m_bufferBytes = 0;
    std::unique_ptr<SoundReader> reader(OpenSoundReader(sourceName, openFlags));
    if (!reader)
        return false;
    WaveFormat format;
    reader->GetFormat(&format);
    // No channel, no rate or no whole byte a sample holds no sound at all:
    // say that, not a length worked out from it.
    if (format.channels == 0 || format.samplesPerSec == 0 || format.bitsPerSample / 8u == 0)
    {
        DString what;
        what.Format("states no sound that can be played (%u channels, %u samples a second, %u bits a sample): it "
                    "is not played.",
                    unsigned(format.channels), unsigned(format.samplesPerSec), unsigned(format.bitsPerSample));
        ReportSound("Damaged Sound", sourceName, what.CStr());
        return false;
    }
    // Computed in 64 bits so that large header values cannot overflow. 16-bit stereo at 44100 Hz
    // gives 10584000 bytes a minute, below the 16 MB cap; at 96000 Hz it gives 23040000, and the
    // cap decides.
    const uint64_t perMinute =
        uint64_t(format.samplesPerSec) * format.channels * (format.bitsPerSample / 8u) * kMaxLoadedSoundSeconds;
    if (reader->GetDecodedSize() > std::min<uint64_t>(perMinute, kMaxLoadedSoundBytes))
    {
        DString what;
        what.Format("lasts longer than a game sound may (%u seconds, %u MB at most): it is not played.",
                    unsigned(kMaxLoadedSoundSeconds), unsigned(kMaxLoadedSoundBytes >> 20));
        ReportSound("Sound Too Long", sourceName, what.CStr());
        return false;
    }
    if (reader->IsCutShort())
        ReportSound("Damaged Sound", sourceName,
                    "states more sound than the file holds (cut short or damaged): only what it holds is played.");
    std::vector<uint8_t> bytes = ReadWhole(*reader);
    reader.reset();
    // Whole frames only.
    const uint32_t frameBytes = uint32_t(format.bitsPerSample / 8) * format.channels;
    // With 16-bit stereo a frame is 4 bytes, so 1003 decoded bytes become 1000.
    const uint32_t size = frameBytes ? uint32_t(bytes.size()) / frameBytes * frameBytes : 0;
    AudioBuffer* buffer = AudioBuffer_Create(format, size);
    if (!buffer)
        return false;
    std::memcpy(AudioBuffer_GetData(buffer, nullptr), bytes.data(), size);
    m_buffer = buffer;
    m_bufferBytes = size;
    m_dataSize = size;
    m_format = format;
    AudioBuffer_SetFrequency(m_buffer, format.samplesPerSec);
    AudioBuffer_SetVolume(m_buffer, 0);
    AudioBuffer_SetPan(m_buffer, 0);
    // SetSource copies the natural frequency into the current one after a load, so it must be set
    // here.
    m_naturalFrequency = int32_t(format.samplesPerSec);
    m_currentFrequency = m_naturalFrequency;
    return true;
}

bool DirectSoundSound::CopyFrom(const CSound& source)
{
    // When the base returns false for a waiting source, this sound is pending and its buffer is
    // left as it is. Otherwise the base has already released the old buffer through the virtual
    // Unload.
    if (!DirectSoundDevice::HasPrimary() || !CSound::CopyFrom(source))
        return false;
    // The cast is unchecked: the source must be a DirectSoundSound too.
    const DirectSoundSound& from = static_cast<const DirectSoundSound&>(source);
    m_bufferBytes = from.m_bufferBytes;
    m_format = from.m_format;
    m_buffer = AudioBuffer_Duplicate(from.m_buffer);
    if (!m_buffer)
        return false;
    // Set again because the base's own SetVolume call ran while there was no buffer.
    SetVolume(GetSoundSystem()->GetDeviceVolume());
    AudioBuffer_SetPan(m_buffer, 0);
    AudioBuffer_SetFrequency(m_buffer, uint32_t(m_naturalFrequency));
    m_currentFrequency = m_naturalFrequency;
    return true;
}

void DirectSoundSound::Play(uint32_t flags)
{
    // The buffer is tested after PlaySound, so one that is made during that call counts.
    if (!DirectSoundDevice::HasPrimary() || !GetSoundSystem()->PlaySound(this, flags) || !m_buffer)
        return;
    AudioBuffer_SetPosition(m_buffer, 0);
    AudioBuffer_Play(m_buffer, m_looping);
}

bool DirectSoundSound::SetVolume(int32_t deviceVolume)
{
    if (!m_buffer)
        return false;
    // A device volume of -3332 is passed on unchanged, while -3333 becomes -10000.
    AudioBuffer_SetVolume(m_buffer, deviceVolume <= kQuietest ? kSilent : deviceVolume);
    return true;
}

bool DirectSoundSound::SetFrequency(int32_t hz)
{
    if (!CSound::SetFrequency(hz) || !m_buffer)
        return false;
    // The base only compares, so a rejected value is not stored: 50 Hz returns true each time and
    // the current frequency stays.
    if (hz < 100 || hz > 100000)
        return true;
    AudioBuffer_SetFrequency(m_buffer, uint32_t(hz));
    m_currentFrequency = hz;
    return true;
}

bool DirectSoundSound::SetPan(int32_t pan)
{
    // The base stores the pan even when there is no buffer; an unchanged pan never reaches the
    // device.
    if (!CSound::SetPan(pan))
        return false;
    if (m_buffer)
        AudioBuffer_SetPan(m_buffer, pan);
    return true;
}

bool DirectSoundSound::Stop()
{
    if (!CSound::Stop())
        return false;
    if (m_buffer)
        AudioBuffer_Stop(m_buffer);
    return true;
}

bool DirectSoundSound::Unload()
{
    // The base part runs first because it needs the buffer: waiting copies duplicate it, and Stop
    // halts it.
    CSound::Unload();
    ReleaseBuffer();
    return true;
}

bool DirectSoundSound::IsPlaying()
{
    return m_buffer && AudioBuffer_IsPlaying(m_buffer);
}
