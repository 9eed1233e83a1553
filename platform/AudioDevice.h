#pragma once
// The sound output: one mixer over any number of static PCM buffers,
// played through SDL's audio or, headless, rendered on request into memory
// (the offline render). Integer arithmetic only, so a render is the same
// on every machine.
//
// Volumes are in hundredths of a decibel (0 full, -10000 silence), pans
// from -10000 (left only) to 10000 (right only): the other side is
// attenuated by |pan| hundredths of a decibel. Frequencies are the rate a
// buffer plays at (100..100000 Hz), resampled to the output rate.
#include <cstdint>

#include "platform/AudioFormat.h"

struct AudioBuffer;

// Opens the output at the rate as 16-bit signed samples with 1 or 2
// channels. Headless runs (PELLORIN_HEADLESS) use the offline form unless
// SDL_AUDIODRIVER names a driver other than "dummy". False when SDL cannot
// open a device; the output is then closed.
bool AudioDevice_Open(uint32_t rate, uint32_t channels);
// Closes the output. Buffers stay valid and may still be released.
void AudioDevice_Close();
bool AudioDevice_IsOpen();
bool AudioDevice_IsOffline();
uint32_t AudioDevice_GetRate();
uint32_t AudioDevice_GetChannels();

// Offline form only: mixes frames of output into out (channels x frames
// samples) and advances every playing buffer; false when the output is not
// open offline.
bool AudioDevice_Render(int16_t* out, uint32_t frames);
// Mixes without a device: the mixer the callback runs, on a caller's
// buffer set (benchmarks). Advances the buffers like a render.
void AudioDevice_MixInto(int16_t* out, uint32_t frames, uint32_t rate, uint32_t channels);

// --- buffers ------------------------------------------------------------------------
// 8-bit unsigned or 16-bit signed PCM, 1 or 2 channels, a rate of 1..200000
// and a size of whole frames (at least one); null otherwise. The data
// starts as silence.
AudioBuffer* AudioBuffer_Create(const WaveFormat& format, uint32_t bytes);
// A new buffer sharing the data, stopped at position 0, full volume, centre.
AudioBuffer* AudioBuffer_Duplicate(AudioBuffer* source);
// Stops it; the data goes with the last buffer that shares it. Null is fine.
void AudioBuffer_Release(AudioBuffer* buffer);
// The shared data, to fill before the buffer plays.
uint8_t* AudioBuffer_GetData(AudioBuffer* buffer, uint32_t* bytes);
bool AudioBuffer_Play(AudioBuffer* buffer, bool looping);
bool AudioBuffer_Stop(AudioBuffer* buffer);
// True from Play until Stop or, without looping, past the last sample.
bool AudioBuffer_IsPlaying(AudioBuffer* buffer);
// Byte positions, whole frames.
bool AudioBuffer_SetPosition(AudioBuffer* buffer, uint32_t byte);
uint32_t AudioBuffer_GetPosition(AudioBuffer* buffer);
bool AudioBuffer_SetVolume(AudioBuffer* buffer, int32_t volume);
bool AudioBuffer_SetPan(AudioBuffer* buffer, int32_t pan);
bool AudioBuffer_SetFrequency(AudioBuffer* buffer, uint32_t hz);
int32_t AudioBuffer_GetVolume(AudioBuffer* buffer);
int32_t AudioBuffer_GetPan(AudioBuffer* buffer);
uint32_t AudioBuffer_GetFrequency(AudioBuffer* buffer);
// The ring cursors of a playing buffer, in bytes of whole frames: play is
// where the mixer reads next; write is play plus what the output has already
// taken for its next period, wrapped at the buffer's size. Readable from any
// thread. False for null.
bool AudioBuffer_GetCursors(AudioBuffer* buffer, uint32_t* play, uint32_t* write);
// One or two regions of the buffer's memory from the offset (wrapping at its
// end) of up to its size; the caller writes only where the mixer does not
// read. False for null or an offset past the end.
bool AudioBuffer_Lock(AudioBuffer* buffer, uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstBytes,
                      uint8_t** second, uint32_t* secondBytes);
// Ends a Lock; the written bytes are the caller's count (nothing to copy).
bool AudioBuffer_Unlock(AudioBuffer* buffer, uint32_t written);
