/*
 * Turns the audio device's call notices into a list that tests can take. The first use of any
 * function here installs Observe, which names each buffer by serial and stores the call while
 * recording is on; one lock guards the list and the serials.
 */
#include "platform/TestSeams.h"
#include "tests/support/RecordingAudioDevice.h"

#include <mutex>
#include <unordered_map>

namespace
{

struct Recorder
{
    std::mutex lock; // calls may come from a stream's refill thread
    bool recording = false;
    std::vector<AudioCall> calls;
    std::unordered_map<const AudioBuffer*, uint32_t> serials; // live buffers seen
    uint32_t nextSerial = 1;

    // The caller must hold the lock. Numbering starts at 1, which leaves 0 for null.
    uint32_t SerialOfLocked(const AudioBuffer* buffer)
    {
        if (!buffer)
            return 0;
        auto [it, added] = serials.try_emplace(buffer, nextSerial);
        if (added)
            ++nextSerial;
        return it->second;
    }
};

void Observe(AudioCallKind kind, const AudioBuffer* buffer, const AudioBuffer* source, int64_t value);

Recorder& GetRecorder()
{
    // Never destroyed: buffers released at exit still reach the observer.
    static Recorder* recorder = [] {
        Recorder* made = new Recorder;
        AudioDevice_SetCallObserver(Observe);
        return made;
    }();
    return *recorder;
}

void Observe(AudioCallKind kind, const AudioBuffer* buffer, const AudioBuffer* source, int64_t value)
{
    Recorder& recorder = GetRecorder();
    std::lock_guard guard(recorder.lock);
    const uint32_t serial = recorder.SerialOfLocked(buffer);
    // A duplicate's value is replaced by the serial of the buffer it was copied from.
    if (kind == AudioCallKind::Duplicate)
        value = recorder.SerialOfLocked(source);
    // Serials are given out even while recording is off, so a buffer made earlier keeps its number
    // once recording starts.
    if (recorder.recording)
        recorder.calls.push_back(AudioCall{kind, serial, value});
    // A later buffer at the same address is another buffer.
    if (kind == AudioCallKind::Release)
        recorder.serials.erase(buffer);
}

} // namespace

void RecordingAudioDevice_RecordCalls(bool on)
{
    Recorder& recorder = GetRecorder();
    std::lock_guard guard(recorder.lock);
    recorder.recording = on;
    // Stopping keeps the list, so calls can be taken afterwards.
    if (on)
        recorder.calls.clear();
}

std::vector<AudioCall> RecordingAudioDevice_TakeCalls()
{
    Recorder& recorder = GetRecorder();
    std::lock_guard guard(recorder.lock);
    std::vector<AudioCall> calls;
    calls.swap(recorder.calls);
    return calls;
}

uint32_t RecordingAudioDevice_SerialOf(const AudioBuffer* buffer)
{
    Recorder& recorder = GetRecorder();
    std::lock_guard guard(recorder.lock);
    return recorder.SerialOfLocked(buffer);
}
