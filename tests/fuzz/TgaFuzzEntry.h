#pragma once
// The TGA reader's fuzz entry: the bytes are read as a TGA from memory; a
// picture that reads is written back through the writer and must read back
// identically; small inputs also go through the whole file load, with its
// rewrite of uncompressed files. Fatal data reports are captured. Shared by
// the libFuzzer harness and the corpus replay under CTest.
#include <cstddef>
#include <cstdint>

int TgaFuzz_Run(const uint8_t* data, size_t size);
