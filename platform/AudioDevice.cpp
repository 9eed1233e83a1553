/*
 * Mixes 8- and 16-bit PCM buffers into one 16-bit output, either on SDL's audio thread or,
 * offline, when a caller asks for frames. A buffer is a play state over sample bytes that its
 * duplicates share by reference count. Playing puts it on the output's list; the mixer walks that
 * list, moves each buffer's cursor and drops those that ended. One mutex guards the list and the
 * cursors, and SDL's device must be closed without holding it, because the callback takes it too.
 */
#include "platform/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/Platform.h"
#include "platform/TestSeams.h"

namespace
{

// Volume and pan count hundredths of a decibel, so this is -100 dB, which GainOf turns into a gain
// of exactly 0.
constexpr int32_t kSilence = -10000;
// Frames mixed per pass; it bounds the accumulator MixLocked keeps on the stack.
constexpr uint32_t kMixChunk = 256;

struct AudioData
{
    // Atomic because AudioBuffer_Duplicate and AudioBuffer_Release change it outside the output's
    // lock.
    std::atomic<int> references{1};
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    uint32_t frames = 0;
    WaveFormat format;
};

void DropReference(AudioData* data)
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder.
    if (data && data->references.fetch_sub(1) == 1)
    {
        std::free(data->bytes);
        delete data;
    }
}

} // namespace

struct AudioBuffer
{
    AudioData* data = nullptr;
    // Read and advanced by the mixer under the lock.
    uint64_t frame = 0;
    uint32_t fraction = 0; // 1/65536 of a frame
    bool playing = false;
    bool looping = false;
    // True while the buffer is in Output::playing, so that it is never entered twice. It differs
    // from playing only inside a mix, between a voice's end and its removal from the list.
    bool listed = false;
    // Kept within -10000..0, as nothing is amplified.
    int32_t volume = 0;
    // Kept within -10000..10000; above 0 quietens the left side, below 0 the right.
    int32_t pan = 0;
    // Playback rate, which may differ from the format's rate; the mixer turns it into a step per
    // output frame.
    uint32_t hz = 0;
    int32_t gainLeft = 65536; // 16.16
    int32_t gainRight = 65536;
    int32_t gainMono = 65536;
};

namespace
{

struct Output
{
    std::mutex lock; // guards the playing list and every buffer's play state
    std::vector<AudioBuffer*> playing;
    bool open = false;
    bool offline = false;
    // Rate and channels keep their last values after a close.
    uint32_t rate = 0;
    uint32_t channels = 0;
    uint32_t periodFrames = kMixChunk; // what one mix takes ahead of the play cursor
    SDL_AudioDeviceID device = 0;
};

// Tell loads the pointer once, so the one it tests is the one it calls even if the observer is
// swapped meanwhile.
std::atomic<AudioCallObserver> g_callObserver{nullptr};

Output& GetOutput()
{
    // Never destroyed: SDL's thread and buffers released at exit may still reach it.
    static Output* output = [] {
        Output* made = new Output;
        // AudioBuffer_Play appends while holding the lock the mixer waits for; room for 256
        // entries spares it a reallocation there until more are listed.
        made->playing.reserve(256);
        return made;
    }();
    return *output;
}

void Tell(AudioCallKind kind, const AudioBuffer* buffer, int64_t value, const AudioBuffer* source = nullptr)
{
    if (AudioCallObserver observer = g_callObserver.load(std::memory_order_relaxed))
        observer(kind, buffer, source, value);
}

// 65536 x 10^(hundredths / 2000), 0 at or below -10000.
int32_t GainOf(int32_t hundredths)
{
    if (hundredths <= kSilence)
        return 0;
    // Example between the limits: -600 gives 65536 x 10^-0.3, or 32846, about half.
    if (hundredths >= 0)
        return 65536;
    return int32_t(std::lrint(65536.0 * std::pow(10.0, double(hundredths) / 2000.0)));
}

void UpdateGains(AudioBuffer& buffer)
{
    // Mono output ignores pan. For stereo, pan only takes away from one side: volume -500 with pan
    // 1000 gives the left -1500 and the right -500. Sums below -10000 come out as 0.
    buffer.gainMono = GainOf(buffer.volume);
    buffer.gainLeft = GainOf(buffer.volume - std::max(buffer.pan, 0));
    buffer.gainRight = GainOf(buffer.volume + std::min(buffer.pan, 0));
}

template <int Bits, int Channels>
inline void FetchFrame(const uint8_t* bytes, uint64_t frame, int32_t& left, int32_t& right)
{
    // 8-bit samples are unsigned around 128 and are scaled to the 16-bit range: 0 gives -32768,
    // 128 gives 0, 255 gives 32512. A mono frame fills both sides.
    if constexpr (Bits == 8)
    {
        const uint8_t* p = bytes + frame * Channels;
        left = (int32_t(p[0]) - 128) << 8;
        right = Channels == 2 ? (int32_t(p[1]) - 128) << 8 : left;
    }
    else
    {
        const uint8_t* p = bytes + frame * 2 * Channels;
        // Built from bytes, low one first, so neither the host's byte order nor alignment matters;
        // the cast to int16_t restores the sign.
        left = int16_t(uint16_t(p[0] | (p[1] << 8)));
        right = Channels == 2 ? int16_t(uint16_t(p[2] | (p[3] << 8))) : left;
    }
}

// Adds one buffer into acc (frames x outChannels) and advances it.
template <int Bits, int Channels, int OutChannels>
void MixVoice(AudioBuffer& voice, int32_t* acc, uint32_t frames, uint32_t step)
{
    const AudioData& data = *voice.data;
    const uint64_t total = data.frames;
    const uint8_t* bytes = data.bytes;
    uint64_t frame = voice.frame;
    uint32_t fraction = voice.fraction;
    // With mono output this holds the mono gain, and gainRight is not used.
    const int64_t gainLeft = OutChannels == 2 ? voice.gainLeft : voice.gainMono;
    const int64_t gainRight = voice.gainRight;
    for (uint32_t n = 0; n < frames; ++n)
    {
        int32_t l0, r0, l1, r1;
        FetchFrame<Bits, Channels>(bytes, frame, l0, r0);
        uint64_t next = frame + 1;
        // The neighbour to blend with: a loop blends its last frame into its first, while a
        // one-shot holds its last frame rather than reading past the data.
        if (next >= total)
            next = voice.looping ? 0 : frame;
        FetchFrame<Bits, Channels>(bytes, next, l1, r1);
        // Linear blend by the fraction: 100 and 200 at fraction 32768 give 150. The product is
        // 64-bit because a difference of up to 65535 times the fraction overflows 32 bits.
        const int32_t left = l0 + int32_t((int64_t(l1 - l0) * fraction) >> 16);
        const int32_t right = r0 + int32_t((int64_t(r1 - r0) * fraction) >> 16);
        if constexpr (OutChannels == 2)
        {
            acc[2 * n] += int32_t((left * gainLeft) >> 16);
            acc[2 * n + 1] += int32_t((right * gainRight) >> 16);
        }
        else
        {
            // Stereo sources are averaged, not summed, so they are no louder than mono ones.
            acc[n] += int32_t((((left + right) >> 1) * gainLeft) >> 16);
        }
        fraction += step;
        // The whole part of the 16.16 position moves the frame and the rest stays as the fraction,
        // so no drift builds up between chunks.
        frame += fraction >> 16;
        fraction &= 0xFFFF;
        if (frame >= total)
        {
            if (!voice.looping)
            {
                voice.playing = false;
                break;
            }
            // A remainder, not one subtraction: a large step can pass a very short loop more than
            // once.
            frame %= total;
        }
    }
    voice.frame = frame;
    voice.fraction = fraction;
}

template <int OutChannels>
void MixVoiceAnyFormat(AudioBuffer& voice, int32_t* acc, uint32_t frames, uint32_t step)
{
    // The format is chosen once per chunk, which keeps its branches out of the sample loop.
    // AudioBuffer_Create admits just 8 or 16 bits and one or two channels, so the four cases are
    // complete.
    const WaveFormat& format = voice.data->format;
    if (format.bitsPerSample == 8)
    {
        if (format.channels == 1)
            MixVoice<8, 1, OutChannels>(voice, acc, frames, step);
        else
            MixVoice<8, 2, OutChannels>(voice, acc, frames, step);
    }
    else if (format.channels == 1)
        MixVoice<16, 1, OutChannels>(voice, acc, frames, step);
    else
        MixVoice<16, 2, OutChannels>(voice, acc, frames, step);
}

// The mixer; the caller holds the lock. Allocates nothing.
void MixLocked(Output& output, int16_t* out, uint32_t frames, uint32_t rate, uint32_t channels)
{
    int32_t acc[kMixChunk * 2];
    // Any channel count other than 1 is written as interleaved stereo.
    const uint32_t outChannels = channels == 1 ? 1 : 2;
    while (frames > 0)
    {
        const uint32_t count = std::min(frames, kMixChunk);
        std::memset(acc, 0, sizeof acc);
        for (AudioBuffer* voice : output.playing)
        {
            // A voice that ended in an earlier chunk of this call is still listed, since removal
            // waits until after the loop.
            if (!voice->playing)
                continue;
            // Source frames per output frame in 16.16: 22050 Hz into a 44100 Hz output gives
            // 32768, so each source frame lasts two output frames.
            const uint32_t step = uint32_t((uint64_t(voice->hz) << 16) / rate);
            if (outChannels == 2)
                MixVoiceAnyFormat<2>(*voice, acc, count, step);
            else
                MixVoiceAnyFormat<1>(*voice, acc, count, step);
        }
        // Clipping comes after all voices are summed, so loud voices that cancel each other are
        // not distorted.
        for (uint32_t i = 0; i < count * outChannels; ++i)
            out[i] = int16_t(std::clamp(acc[i], -32768, 32767));
        out += count * outChannels;
        frames -= count;
    }
    // Finished buffers leave the list (no allocation: erase only moves).
    auto end = std::remove_if(output.playing.begin(), output.playing.end(), [](AudioBuffer* voice) {
        if (voice->playing)
            return false;
        // Cleared together with the removal, otherwise a later AudioBuffer_Play would take the
        // buffer for listed and it would stay silent.
        voice->listed = false;
        return true;
    });
    output.playing.erase(end, output.playing.end());
}

void SdlCallback(void*, Uint8* stream, int length)
{
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    // SDL gives the length in bytes: 4096 bytes of stereo are 1024 frames.
    const uint32_t frameBytes = 2 * output.channels;
    MixLocked(output, reinterpret_cast<int16_t*>(stream), uint32_t(length) / frameBytes, output.rate, output.channels);
}

bool UseOffline()
{
    // A headless run still opens a device when SDL_AUDIODRIVER names a driver other than "dummy";
    // unset, empty or "dummy" means offline.
    if (!Platform_IsHeadless())
        return false;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return !driver || !*driver || std::strcmp(driver, "dummy") == 0;
}

void Unlist(Output& output, AudioBuffer* buffer)
{
    // The caller holds the lock. Once this returns and the lock is released, the mixer can no
    // longer reach the buffer.
    buffer->playing = false;
    if (buffer->listed)
    {
        // The search cannot miss, as listed is set only where the buffer is appended.
        output.playing.erase(std::find(output.playing.begin(), output.playing.end(), buffer));
        buffer->listed = false;
    }
}

// Reads the output's state under the lock.
template <class Read>
auto ReadLocked(Read read)
{
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    return read(output);
}

// Tells the observer of the call and applies the change under the lock; false for null.
template <class Apply>
bool ChangeBuffer(AudioBuffer* buffer, AudioCallKind kind, int64_t value, Apply apply)
{
    if (!buffer)
        return false;
    // Told before the lock is taken, since an observer that called back in here would block on the
    // non-recursive mutex. It gets the value as passed, before any clamping.
    Tell(kind, buffer, value);
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    apply(output, *buffer);
    return true;
}

// ALSA, which SDL loads for itself, prints its configuration errors on
// standard error (every start on a machine without a sound card). They are
// the library's own chatter: a device that does not open is reported by the
// caller. The handler is set in the one copy of the library that SDL loads too.
void SilentAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa()
{
    static const bool done = [] {
        // The handle is never closed, so the library stays loaded with the handler in it.
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
            set(SilentAlsaReport);
        return true;
    }();
    (void)done;
}

} // namespace

bool AudioDevice_Open(uint32_t rate, uint32_t channels)
{
    // Any earlier output is closed first, even when the new arguments are then refused.
    AudioDevice_Close();
    if (rate == 0 || channels < 1 || channels > 2)
        return false;
    Output& output = GetOutput();
    // No SDL device or thread is made here; AudioDevice_Render drives the mixer instead.
    if (UseOffline())
    {
        std::lock_guard guard(output.lock);
        output.offline = true;
        output.rate = rate;
        output.channels = channels;
        output.periodFrames = kMixChunk;
        output.open = true;
        return true;
    }
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    {
        // Must be stored before the callback can run, because it divides by a frame size made from
        // channels and mixes at this rate.
        std::lock_guard guard(output.lock);
        output.rate = rate;
        output.channels = channels;
        output.offline = false;
    }
    SDL_AudioSpec want{};
    want.freq = int(rate);
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(channels);
    want.samples = 1024;
    want.callback = SdlCallback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from our format to the device's.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0)
    {
        // Balances the SDL_InitSubSystem above, as SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard guard(output.lock);
        output.device = device;
        // The period SDL settled on, which AudioBuffer_GetCursors uses to place the write cursor.
        output.periodFrames = std::max<uint32_t>(have.samples, 1);
        output.open = true;
    }
    // SDL opens devices paused; the callback starts from here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice_Close()
{
    Output& output = GetOutput();
    SDL_AudioDeviceID device = 0;
    {
        std::lock_guard guard(output.lock);
        if (!output.open)
            return;
        // The handle is taken under the lock but closed outside it: SDL_CloseAudioDevice waits for
        // the callback, and the callback may be waiting for the lock. The playing list is left
        // alone, so listed buffers go on when an output is opened again.
        device = output.device;
        output.device = 0;
    }
    if (device != 0)
    {
        SDL_CloseAudioDevice(device); // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard guard(output.lock);
    output.open = false;
    output.offline = false;
}

bool AudioDevice_IsOpen()
{
    return ReadLocked([](const Output& output) { return output.open; });
}

bool AudioDevice_IsOffline()
{
    return ReadLocked([](const Output& output) { return output.open && output.offline; });
}

uint32_t AudioDevice_GetRate()
{
    return ReadLocked([](const Output& output) { return output.rate; });
}

uint32_t AudioDevice_GetChannels()
{
    return ReadLocked([](const Output& output) { return output.channels; });
}

bool AudioDevice_Render(int16_t* out, uint32_t frames)
{
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    // Refused while a real device is open, where the callback is what advances the buffers.
    if (!output.open || !output.offline || !out)
        return false;
    MixLocked(output, out, frames, output.rate, output.channels);
    return true;
}

void AudioDevice_MixInto(int16_t* out, uint32_t frames, uint32_t rate, uint32_t channels)
{
    // Needs no open output, and uses the caller's rate and channels. It advances the same cursors
    // as the device does, so frames mixed here are not played there again.
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    if (out && rate > 0)
        MixLocked(output, out, frames, rate, channels);
}

AudioBuffer* AudioBuffer_Create(const WaveFormat& format, uint32_t bytes)
{
    const bool pcm =
        format.formatTag == WaveFormat::kPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
        (format.channels == 1 || format.channels == 2) && format.samplesPerSec >= 1 && format.samplesPerSec <= 200000;
    if (!pcm)
        return nullptr;
    // 16-bit stereo has 4-byte frames, so 1002 bytes are refused: 2 would be left over. With zero
    // bytes refused as well, a buffer has at least one frame.
    const uint32_t frameBytes = uint32_t(format.bitsPerSample / 8) * format.channels;
    if (bytes == 0 || bytes % frameBytes != 0)
        return nullptr;
    uint8_t* memory = static_cast<uint8_t*>(std::malloc(bytes));
    if (!memory)
        return nullptr;
    // Silence is the middle value 0x80 for unsigned 8-bit samples and 0 for 16-bit ones.
    std::memset(memory, format.bitsPerSample == 8 ? 0x80 : 0, bytes);
    AudioData* data = new AudioData;
    data->bytes = memory;
    data->size = bytes;
    data->frames = bytes / frameBytes;
    data->format = WaveFormat::Pcm(format.samplesPerSec, format.bitsPerSample, format.channels);
    AudioBuffer* buffer = new AudioBuffer;
    buffer->data = data;
    buffer->hz = format.samplesPerSec;
    Tell(AudioCallKind::Create, buffer, bytes);
    return buffer;
}

AudioBuffer* AudioBuffer_Duplicate(AudioBuffer* source)
{
    if (!source)
        return nullptr;
    AudioBuffer* buffer = new AudioBuffer;
    buffer->data = source->data;
    // The new buffer holds its own reference, so either one may be released first. It starts
    // stopped at frame 0 with full volume, centre pan and the format's rate, whatever the source
    // is set to.
    source->data->references.fetch_add(1);
    buffer->hz = source->data->format.samplesPerSec;
    Tell(AudioCallKind::Duplicate, buffer, 0, source);
    return buffer;
}

void AudioBuffer_Release(AudioBuffer* buffer)
{
    if (!buffer)
        return;
    Output& output = GetOutput();
    {
        // Order matters: off the list under the lock, so no mix is using it; then the observer,
        // while the pointer is still valid; and only then the samples and the buffer go.
        std::lock_guard guard(output.lock);
        Unlist(output, buffer);
    }
    Tell(AudioCallKind::Release, buffer, 0);
    DropReference(buffer->data);
    delete buffer;
}

uint8_t* AudioBuffer_GetData(AudioBuffer* buffer, uint32_t* bytes)
{
    if (!buffer)
        return nullptr;
    if (bytes)
        *bytes = buffer->data->size;
    // The bytes are shared with all duplicates and last until the final one is released; a write
    // is heard in each of them.
    return buffer->data->bytes;
}

bool AudioBuffer_Play(AudioBuffer* buffer, bool looping)
{
    return ChangeBuffer(buffer, AudioCallKind::Play, looping ? 1 : 0, [looping](Output& output, AudioBuffer& b) {
        // The cursor is not moved: a stopped buffer resumes where it was, and a call on a playing
        // one only changes looping.
        b.looping = looping;
        b.playing = true;
        if (!b.listed)
        {
            output.playing.push_back(&b);
            b.listed = true;
        }
    });
}

bool AudioBuffer_Stop(AudioBuffer* buffer)
{
    // The frame and fraction stay as they are.
    return ChangeBuffer(buffer, AudioCallKind::Stop, 0, [](Output& output, AudioBuffer& b) { Unlist(output, &b); });
}

bool AudioBuffer_IsPlaying(AudioBuffer* buffer)
{
    if (!buffer)
        return false;
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    return buffer->playing;
}

bool AudioBuffer_SetPosition(AudioBuffer* buffer, uint32_t byte)
{
    return ChangeBuffer(buffer, AudioCallKind::Position, byte, [byte](Output&, AudioBuffer& b) {
        // Rounds down to a whole frame and stops at the last: byte 10 of 16-bit stereo is frame 2,
        // and a byte past the end gives frames - 1.
        b.frame = std::min(byte / b.data->format.blockAlign, b.data->frames - 1);
        b.fraction = 0;
    });
}

uint32_t AudioBuffer_GetPosition(AudioBuffer* buffer)
{
    if (!buffer)
        return 0;
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    // The start of the current frame in bytes, without the fraction; after a set to byte 10 in
    // 16-bit stereo it reads 8.
    return uint32_t(buffer->frame) * buffer->data->format.blockAlign;
}

bool AudioBuffer_SetVolume(AudioBuffer* buffer, int32_t volume)
{
    return ChangeBuffer(buffer, AudioCallKind::Volume, volume, [volume](Output&, AudioBuffer& b) {
        // The clamped value is what AudioBuffer_GetVolume returns later.
        b.volume = std::clamp(volume, kSilence, 0);
        UpdateGains(b);
    });
}

bool AudioBuffer_SetPan(AudioBuffer* buffer, int32_t pan)
{
    return ChangeBuffer(buffer, AudioCallKind::Pan, pan, [pan](Output&, AudioBuffer& b) {
        b.pan = std::clamp(pan, -10000, 10000);
        UpdateGains(b);
    });
}

bool AudioBuffer_SetFrequency(AudioBuffer* buffer, uint32_t hz)
{
    // Out-of-range rates are refused, not clamped, and the observer is not told. An accepted one
    // takes effect at the next mixed chunk, with the cursor unchanged.
    if (hz < 100 || hz > 100000)
        return false;
    return ChangeBuffer(buffer, AudioCallKind::Frequency, hz, [hz](Output&, AudioBuffer& b) { b.hz = hz; });
}

int32_t AudioBuffer_GetVolume(AudioBuffer* buffer)
{
    return buffer ? buffer->volume : kSilence;
}

int32_t AudioBuffer_GetPan(AudioBuffer* buffer)
{
    return buffer ? buffer->pan : 0;
}

uint32_t AudioBuffer_GetFrequency(AudioBuffer* buffer)
{
    return buffer ? buffer->hz : 0;
}

bool AudioBuffer_GetCursors(AudioBuffer* buffer, uint32_t* play, uint32_t* write)
{
    if (!buffer)
        return false;
    Output& output = GetOutput();
    std::lock_guard guard(output.lock);
    const AudioData& data = *buffer->data;
    // Before any output was opened the rate is 0; 1 avoids the division by zero.
    const uint64_t rate = std::max<uint32_t>(output.rate, 1);
    // The output's period in the buffer's own frames, at least one.
    const uint64_t ahead = std::max<uint64_t>(uint64_t(output.periodFrames) * buffer->hz / rate, 1);
    const uint32_t frame = uint32_t(buffer->frame);
    if (play)
        *play = frame * data.format.blockAlign;
    // The write cursor runs one output period ahead and wraps at the end. With a period of 1024 at
    // 44100 Hz, a 22050 Hz buffer is 512 frames ahead, or 1024 bytes in 16-bit mono.
    if (write)
        *write = uint32_t((frame + ahead) % data.frames) * data.format.blockAlign;
    return true;
}

bool AudioBuffer_Lock(AudioBuffer* buffer, uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstBytes,
                      uint8_t** second, uint32_t* secondBytes)
{
    if (!buffer || !first || !firstBytes || !second || !secondBytes)
        return false;
    const AudioData& data = *buffer->data;
    if (offset >= data.size)
        return false;
    // The span wraps like a ring: in 1000 bytes, offset 900 with 300 bytes gives 100 at the end
    // and 200 from the start. Capping at the size keeps the second part from overlapping the
    // first.
    bytes = std::min(bytes, data.size);
    *first = data.bytes + offset;
    *firstBytes = std::min(bytes, data.size - offset);
    *secondBytes = bytes - *firstBytes;
    *second = *secondBytes > 0 ? data.bytes : nullptr;
    return true;
}

bool AudioBuffer_Unlock(AudioBuffer* buffer, uint32_t)
{
    // Nothing to commit: AudioBuffer_Lock hands out pointers into the very bytes the mixer reads.
    return buffer != nullptr;
}

void AudioDevice_SetCallObserver(AudioCallObserver observer)
{
    // Null turns the reports off.
    g_callObserver.store(observer, std::memory_order_relaxed);
}
