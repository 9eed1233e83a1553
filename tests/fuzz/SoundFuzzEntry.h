#pragma once
// The sound readers' fuzz entry: the bytes are opened as a sound file
// through OpenSoundReader (WAVE or Ogg Vorbis) and read out whole, then
// again after a seek, in split reads. Shared by the libFuzzer harness and
// the corpus replay under CTest.
#include <cstddef>
#include <cstdint>

int SoundFuzz_Run(const uint8_t* data, size_t size);
