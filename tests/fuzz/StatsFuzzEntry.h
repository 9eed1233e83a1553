#pragma once
// The statistics file's fuzz entry: the bytes are read as "Stats.dat"
// through the game's own read (compressed or text, data errors failing the
// read); what reads is saved back and read again. Any report or exit is
// captured. Shared by the libFuzzer harness and the corpus replay.
#include <cstddef>
#include <cstdint>

int StatsFuzz_Run(const uint8_t* data, size_t size);
