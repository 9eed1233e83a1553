#pragma once
// A recording audio device: watches the engine's audio output through its
// call observer and keeps the calls made while recording. Each buffer is
// named by a serial the recorder gives it when it first sees the buffer
// (never reused in the test program). The first use installs the observer
// for the rest of the program.
#include <cstdint>
#include <vector>

#include "platform/TestSeams.h"

struct AudioCall
{
    AudioCallKind kind;
    uint32_t buffer; // serial
    int64_t value;   // looping flag, volume, pan, hz, byte position, size, or the source's serial
};

// Starts (or stops) recording the calls; starting clears the record.
void RecordingAudioDevice_RecordCalls(bool on);
std::vector<AudioCall> RecordingAudioDevice_TakeCalls();
// The serial that names the buffer in recorded calls; 0 for null.
uint32_t RecordingAudioDevice_SerialOf(const AudioBuffer* buffer);
