#pragma once
// The object readers' fuzz entry: the bytes are read as a text object file
// (with and without object ids, into a fixed class and by the class they
// name) and as a binary object file (with and without ids), as the test
// class and as a round ("Rounds" item), which reaches the brick, plug-in,
// action and position readers; what was read is written back in both
// forms. Fatal data reports are captured, never ending the process. Shared
// by the libFuzzer harness and the corpus replay under CTest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

int ObjectFuzz_Run(const uint8_t* data, size_t size);

// A text round of the corpus read over the entry's lists: the class names
// of its bricks once read and the binary form the engine writes of it
// (CBrickLayout::WriteBinary, without ids). False when the text does not
// read as a round.
struct ObjectFuzzRound
{
    std::vector<std::string> brickClasses;
    std::string binary;
};
bool ObjectFuzz_ReadRound(const std::string& text, ObjectFuzzRound* round);
