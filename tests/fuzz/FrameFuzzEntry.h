#pragma once
// The frame-file reader's fuzz entry: the bytes are read as a frame file
// from a memory stream (planes used in place) and from a plain stream
// (planes copied); a frame that reads is queried at every pixel, drawn, and
// written and read back. Fatal data reports are captured. Shared by the
// libFuzzer harness and the corpus replay under CTest.
#include <cstddef>
#include <cstdint>

int FrameFuzz_Run(const uint8_t* data, size_t size);
