/*
 * Keeps a looping ring topped up with decoded sound. Start fills the ring once, creates the timer
 * and sets playing; from then on StreamRefill runs RefillBody, which follows the play cursor,
 * restarts or ends the file and decodes into the free part. Stopping is a request: Stop raises
 * stopRequest and pumps Service, a refill halts the ring and clears playing, and Service then ends
 * the timer and deletes the readers. The threads share one StreamState, whose mutex guards the
 * readers and whose busy flag lets the main thread wait out a refill.
 */
#include "sound/StreamPlayer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "foundation/FileFlags.h"
#include "foundation/Ini.h"
#include "foundation/SettingsFile.h"
#include "platform/AudioDevice.h"
#include "platform/Process.h"
#include "sound/DirectSoundDevice.h"
#include "sound/SoundProfile.h"
#include "sound/SoundReader.h"
#include "sound/SoundSystem.h"
#include "sound/TestSeams.h"

namespace
{

constexpr int32_t kSilentVolume = -3333;
constexpr int32_t kSilence = -10000;
// An archive member gets its own handle on the archive: the refill reads on
// another thread.
constexpr uint32_t kMusicOpenFlags = kFileOwnHandle;

const StreamTimerHooks kPlatformTimer = {Timer_Start, Timer_Stop};
// Read at each timer start and stop, so swap hooks only while no player holds a timer: an id goes
// to whichever stop is installed at that moment.
std::atomic<const StreamTimerHooks*> g_timerHooks{&kPlatformTimer};

} // namespace

struct StreamState
{
    std::atomic<int32_t> volume{0};
    std::atomic<int32_t> appliedMaster{0}; // the master volume of the last ApplyVolume
    std::atomic<bool> playing{false};
    std::atomic<bool> busy{false};
    uint32_t timer = 0;
    SoundReader* current = nullptr;
    SoundReader* queued = nullptr;
    // True leaves the queued reader where it is: no seek to the current file's position on its
    // first refill, no rewind when the loop restarts.
    bool queuedKeepsPosition = false;
    bool queuedAligned = false;
    std::atomic<float> blend{1.0f};
    uint32_t decodedSize = 0;
    uint32_t remaining = 0;
    WaveFormat format;
    AudioBuffer* buffer = nullptr;
    uint32_t writePosition = 0;
    uint32_t lastPlayCursor = 0;
    // Bytes the play cursor still has to travel before the end of the data has been heard; it has
    // a meaning only once endOfData is set.
    int32_t tail = 0;
    std::atomic<bool> stopRequest{false};
    bool endOfData = false;
    bool looping = false;
    std::mutex mutex; // held by a refill, and by main-thread reader changes
};

namespace
{

uint8_t SilenceOf(const WaveFormat& format)
{
    // 8-bit PCM is unsigned around 0x80, wider PCM is signed around 0.
    return format.bitsPerSample == 8 ? 0x80 : 0;
}

void DeleteReaders(StreamState& state)
{
    delete state.current;
    state.current = nullptr;
    delete state.queued;
    state.queued = nullptr;
}

// Adds the two volumes and caps the sum at 0: master -300 and stream -500 give -800, while either
// one at -3333 or below gives -10000 at once.
void ApplyVolume(StreamState& state)
{
    const int32_t volume = state.volume.load();
    const int32_t master = GetSoundSystem()->GetMasterVolume();
    state.appliedMaster = master;
    // The master slider's lowest setting is silence, as it is for effects.
    const int32_t device =
        volume > kSilentVolume && master > kSilentVolume ? std::clamp(master + volume, kSilence, 0) : kSilence;
    AudioBuffer_SetVolume(state.buffer, device);
}

void StopTimer(StreamState& state)
{
    if (state.timer != 0)
    {
        g_timerHooks.load()->stop(state.timer);
        state.timer = 0;
    }
}

void RefillBody(StreamState& s);

// The refill; the caller holds the mutex and the busy flag.
void Refill(StreamState& s)
{
    SoundProfile_SetInRefill(true);
    RefillBody(s);
    SoundProfile_SetInRefill(false);
}

void RefillBody(StreamState& s)
{
    uint32_t play = 0;
    uint32_t write = 0;
    if (!AudioBuffer_GetCursors(s.buffer, &play, &write))
        return;
    if (s.tail > 0)
    {
        // Distance played since the last refill. Across the ring's end, 95000 to 5000 gives
        // -90000, corrected to 10000; a whole lap between two refills would go uncounted.
        int32_t moved = int32_t(play) - int32_t(s.lastPlayCursor);
        if (moved < 0)
            moved += int32_t(StreamPlayer::kRingBytes);
        s.tail -= moved;
    }
    s.lastPlayCursor = play;
    // A looping file restarts on the refill after its last bytes were written, without waiting for
    // them to be heard. Otherwise the ring plays on until the tail has run out, and the stop below
    // follows in the same refill.
    if (s.endOfData && !s.stopRequest)
    {
        if (s.looping)
        {
            s.endOfData = false;
            s.lastPlayCursor = 0;
            s.remaining = s.decodedSize;
            s.current->Seek(0);
            if (s.queued && !s.queuedKeepsPosition)
                s.queued->Seek(0);
        }
        else if (s.tail <= 0)
            s.stopRequest = true;
    }
    if (s.stopRequest)
    {
        AudioBuffer_Stop(s.buffer);
        AudioBuffer_SetPosition(s.buffer, 0);
        s.playing = false;
        s.writePosition = 0;
        s.endOfData = false;
        return;
    }
    if (play >= write) // the write cursor has wrapped ahead of the play cursor
        return;
    // The free part runs from writePosition round to the play cursor: writing at 70000 and playing
    // at 20000 leaves 50000. Equal positions give 0 and so count as a full ring, as right after
    // Start has filled it.
    const uint32_t freeBytes =
        s.writePosition > play ? play + StreamPlayer::kRingBytes - s.writePosition : play - s.writePosition;
    if (freeBytes < StreamPlayer::kMinRefillBytes)
        return;
    uint8_t* first = nullptr;
    uint8_t* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    if (!AudioBuffer_Lock(s.buffer, s.writePosition, freeBytes, &first, &firstBytes, &second, &secondBytes))
        return;
    uint32_t unlocked = firstBytes + secondBytes;
    // Stop sets the request without the mutex, so it can arrive after the check above; the free
    // part is then silenced instead of decoded.
    if (s.stopRequest)
    {
        std::memset(first, SilenceOf(s.format), firstBytes);
        if (second)
            std::memset(second, SilenceOf(s.format), secondBytes);
    }
    else
    {
        // Taken before the read, because the queued file has to start at the same point as the
        // block it is mixed into.
        const uint32_t position = s.current->Tell();
        const uint32_t read = s.current->ReadSplit(first, firstBytes, second, secondBytes);
        if (s.queued)
        {
            if (!s.queuedAligned && !s.queuedKeepsPosition)
            {
                s.queued->Seek(position);
                s.queuedAligned = true;
            }
            s.queued->ReadSplitBlended(first, firstBytes, second, secondBytes, s.blend.load());
        }
        s.remaining -= std::min(read, s.remaining);
        if (s.remaining == 0 || read == 0)
        {
            // Later refills also come here while the tail plays out and must not restart the
            // count. With 60000 free and 10000 read, the 40000 bytes still buffered plus the 10000
            // new ones give a tail of 50000.
            if (!s.endOfData)
            {
                s.endOfData = true;
                s.tail = int32_t(read) - int32_t(freeBytes) + int32_t(StreamPlayer::kRingBytes);
            }
            // Looping keeps only the real bytes: the next refill restarts the
            // file right behind them. Otherwise the silence stays.
            if (s.looping)
                unlocked = read;
        }
        else
            unlocked = read;
    }
    AudioBuffer_Unlock(s.buffer, unlocked);
    s.writePosition = (s.writePosition + unlocked) % StreamPlayer::kRingBytes;
}

} // namespace

void StreamTimer_SetHooks(const StreamTimerHooks* hooks)
{
    g_timerHooks = hooks ? hooks : &kPlatformTimer;
}

void StreamRefill(void* context)
{
    StreamState* state = static_cast<StreamState*>(context);
    if (!state || state->busy || !state->playing || !state->buffer)
        return;
    // Trying instead of waiting keeps the timer thread from stalling behind a Start that is
    // opening a file.
    std::unique_lock lock(state->mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    state->busy = true;
    Refill(*state);
    state->busy = false;
}

StreamPlayer::StreamPlayer()
{
    m_threaded = Ini_ReadSwitch(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Use Threaded Stream", true);
    if (DirectSoundDevice::HasPrimary())
        m_state = new StreamState;
}

StreamPlayer::~StreamPlayer()
{
    Destroy();
}

void StreamPlayer::WaitWhileBusy()
{
    while (m_state && m_state->busy)
        std::this_thread::yield();
}

bool StreamPlayer::Start(const char* name, uint32_t startOffset, bool looping)
{
    if (!m_state || !name || !*name)
        return false;
    StreamState& s = *m_state;
    if (s.playing)
        Stop();
    s.stopRequest = false;
    if (!DirectSoundDevice::HasPrimary())
    {
        s.stopRequest = true;
        return false;
    }
    WaitWhileBusy();
    std::unique_lock lock(s.mutex);
    DeleteReaders(s);
    s.current = OpenSoundReader(name, kMusicOpenFlags);
    if (!s.current || !s.current->GetFormat(&s.format))
    {
        DeleteReaders(s);
        s.stopRequest = true;
        return false;
    }
    s.decodedSize = s.current->GetDecodedSize();
    // An offset past the end leaves 0, which the code below treats as end of data with an
    // all-silent ring.
    s.remaining = s.decodedSize - std::min(startOffset, s.decodedSize);
    s.looping = looping;
    s.endOfData = false;
    s.tail = 0;
    s.lastPlayCursor = 0;
    AudioBuffer_Release(s.buffer);
    s.buffer = AudioBuffer_Create(s.format, kRingBytes);
    if (!s.buffer)
    {
        DeleteReaders(s);
        s.stopRequest = true;
        return false;
    }
    uint8_t* region = nullptr;
    uint8_t* unused = nullptr;
    uint32_t regionBytes = 0;
    uint32_t unusedBytes = 0;
    if (!AudioBuffer_Lock(s.buffer, 0, kRingBytes, &region, &regionBytes, &unused, &unusedBytes))
    {
        DeleteReaders(s);
        s.stopRequest = true;
        return false;
    }
    // A file of 30000 decoded bytes fills that much of the ring and gets 70000 bytes of silence, a
    // tail of 30000 and a write position of 0.
    const uint32_t want = std::min(regionBytes, s.remaining);
    if (startOffset != 0)
        s.current->Seek(startOffset);
    const uint32_t read = want > 0 ? s.current->ReadSplit(region, want, nullptr, 0) : 0;
    s.remaining -= std::min(read, s.remaining);
    uint32_t written = read;
    if (s.remaining == 0 || read == 0)
    {
        s.endOfData = true;
        s.tail = int32_t(read);
        if (read < regionBytes)
        {
            std::memset(region + read, SilenceOf(s.format), regionBytes - read);
            written = regionBytes;
        }
    }
    AudioBuffer_Unlock(s.buffer, written);
    s.writePosition = written % kRingBytes;
    // A timer left by a play that ended on its own is reused. A callback that arrives before
    // playing is set returns without a refill.
    if (m_threaded && s.timer == 0)
    {
        s.timer = g_timerHooks.load()->start(kRefillMilliseconds, StreamRefill, m_state);
        if (s.timer == 0)
            Process_ExitAfterDataError();
    }
    ApplyVolume(s);
    AudioBuffer_Play(s.buffer, true);
    s.playing = true;
    return true;
}

// Returns once a refill has made the stop; Service runs one on this thread if the timer has not.
// When nothing is playing, the timer and readers are left to Service or Destroy.
void StreamPlayer::Stop()
{
    if (!m_state)
        return;
    m_state->stopRequest = true;
    while (m_state->playing)
    {
        Service();
        std::this_thread::yield();
    }
}

void StreamPlayer::Service()
{
    if (!m_state)
        return;
    StreamState& s = *m_state;
    if (!m_threaded)
        StreamRefill(m_state);
    if (!s.stopRequest || !s.current)
        return;
    WaitWhileBusy();
    std::unique_lock lock(s.mutex);
    if (s.playing && s.buffer)
    {
        // The stop the refill would make, made here under the mutex.
        s.busy = true;
        Refill(s);
        s.busy = false;
    }
    // The timer is stopped with the mutex free; the wait and the second lock then make sure no
    // refill is using the readers when they are deleted.
    lock.unlock();
    StopTimer(s);
    WaitWhileBusy();
    lock.lock();
    DeleteReaders(s);
}

bool StreamPlayer::IsPlaying() const
{
    return m_state && m_state->playing;
}

int32_t StreamPlayer::GetVolume() const
{
    return m_state ? m_state->volume.load() : 0;
}

bool StreamPlayer::IsVolumeApplied(int32_t volume) const
{
    return !m_state ||
           (m_state->volume.load() == volume && m_state->appliedMaster.load() == GetSoundSystem()->GetMasterVolume());
}

void StreamPlayer::SetVolume(int32_t volume)
{
    if (!m_state)
        return;
    m_state->volume = volume;
    ApplyVolume(*m_state);
}

bool StreamPlayer::QueueFile(const char* name, float blend, bool queuedKeepsPosition)
{
    if (!m_state || !name)
        return false;
    // An earlier queued file becomes the current one first, even if the new one is then refused.
    PromoteQueued();
    StreamState& s = *m_state;
    SoundReader* reader = OpenSoundReader(name, kMusicOpenFlags);
    WaveFormat format;
    // Both files are mixed into one ring created for a single format, so rate, channels and sample
    // size have to agree.
    const bool same = reader && s.current && reader->GetFormat(&format) &&
                      format.avgBytesPerSec == s.format.avgBytesPerSec && format.channels == s.format.channels &&
                      format.bitsPerSample == s.format.bitsPerSample && format.samplesPerSec == s.format.samplesPerSec;
    if (!same)
    {
        delete reader;
        return false;
    }
    WaitWhileBusy();
    std::unique_lock lock(s.mutex);
    s.blend = blend;
    s.queuedKeepsPosition = queuedKeepsPosition;
    s.queuedAligned = false;
    delete s.queued;
    s.queued = reader;
    return true;
}

bool StreamPlayer::SetBlend(float weight)
{
    if (!m_state)
        return false;
    m_state->blend = weight;
    return true;
}

// Makes the queued reader the current one at its own position: 500000 decoded bytes with 120000
// read leave 380000. Having nothing queued also counts as success.
bool StreamPlayer::PromoteQueued()
{
    if (!m_state)
        return false;
    StreamState& s = *m_state;
    WaitWhileBusy();
    std::unique_lock lock(s.mutex);
    if (s.queued)
    {
        delete s.current;
        s.current = s.queued;
        s.queued = nullptr;
        s.current->GetFormat(&s.format);
        // The end of data is the promoted file's own, not the one it replaced.
        s.decodedSize = s.current->GetDecodedSize();
        s.remaining = s.decodedSize - std::min(s.current->Tell(), s.decodedSize);
    }
    return true;
}

void StreamPlayer::Destroy()
{
    if (!m_state)
        return;
    Stop();
    StopTimer(*m_state);
    WaitWhileBusy();
    {
        // The inner scope ends the lock before the state that contains the mutex is deleted.
        std::unique_lock lock(m_state->mutex);
        AudioBuffer_Release(m_state->buffer);
        m_state->buffer = nullptr;
        DeleteReaders(*m_state);
    }
    delete m_state;
    m_state = nullptr;
}

AudioBuffer* StreamState_GetBuffer(const StreamState* state)
{
    return state ? state->buffer : nullptr;
}

int32_t StreamState_GetTail(const StreamState* state)
{
    return state ? state->tail : 0;
}

uint32_t StreamState_GetTimer(const StreamState* state)
{
    return state ? state->timer : 0;
}
