#pragma once
// Sound files for the tests, made with sox, and the RIFF chunk edits the
// tests apply to them.
#include <cstdint>
#include <string>
#include <vector>

// Runs sox with the arguments (already quoted where needed); true on success.
bool Sox(const std::string& arguments);
// A synthetic tone file: sox -n <format> path synth seconds sine hz.
bool MakeTone(const std::string& path, const std::string& format, double seconds, int hz);
// What sox decodes the file to: 16-bit signed little-endian, or 8-bit unsigned.
std::string SoxDecode(const std::string& path, int bits);

struct RiffChunk
{
    std::string id;
    std::string body;
};
// The chunks after "RIFF", length, "WAVE"; empty when the bytes are no WAVE.
std::vector<RiffChunk> SplitRiff(const std::string& bytes);
// A RIFF WAVE of the chunks, odd bodies padded, with a correct length.
std::string JoinRiff(const std::vector<RiffChunk>& chunks);
