#pragma once
// The JPEG reader's fuzz entry: the bytes are decoded from memory and read
// into a frame through a file; a frame that reads is converted to 16 bits
// and written back as JPEG. Reports are captured. Shared by the libFuzzer
// harness and the corpus replay under CTest.
#include <cstddef>
#include <cstdint>

int JpegFuzz_Run(const uint8_t* data, size_t size);
