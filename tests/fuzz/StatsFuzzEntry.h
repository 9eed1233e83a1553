#pragma once
// The fuzz entry of the files a player's runs write: the bytes are read as
// "Stats.dat", as "Roundsets.dat" and as a player's round set in "./Rounds"
// through the game's own reads (compressed or text, data errors failing
// the read); what reads is saved back and read again. Any report or exit
// is captured. Shared by the libFuzzer harness and the corpus replay.
#include <cstddef>
#include <cstdint>

int StatsFuzz_Run(const uint8_t* data, size_t size);
