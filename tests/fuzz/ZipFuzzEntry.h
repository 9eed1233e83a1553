#pragma once
// The zip reader's fuzz entry: the bytes are taken as an archive and put
// through reading, listing, member streams, a rewrite and an append. Fatal
// data reports are captured, never ending the process. Shared by the
// libFuzzer harness and the corpus replay under CTest.
#include <cstddef>
#include <cstdint>

int ZipFuzz_Run(const uint8_t* data, size_t size);
