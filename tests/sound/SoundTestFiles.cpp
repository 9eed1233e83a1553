/*
 * Makes tones and decodes them by running sox as a shell command, and takes RIFF bytes apart into
 * chunks and puts them together again. The RIFF helpers work on strings in memory, so a test can
 * split a file, change its chunks and join them with fresh lengths.
 */
#include "tests/sound/SoundTestFiles.h"

#include <cstdio>
#include <cstring>

#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{

uint32_t U32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    // Goes from the highest byte down, as the number is stored low byte first: 10 01 00 00 in hex
    // reads as 0x110. The caller must make sure four bytes are there.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

void PutU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

} // namespace

bool Sox(const std::string& arguments)
{
    return ZipTools::Run("sox " + arguments + " 2>/dev/null") == 0;
}

bool MakeTone(const std::string& path, const std::string& format, double seconds, int hz)
{
    char synth[96];
    std::snprintf(synth, sizeof synth, " synth %g sine %d vol 0.8", seconds, hz);
    return Sox("-n " + format + " " + ZipTools::Quote(path) + synth);
}

std::string SoxDecode(const std::string& path, int bits)
{
    TempFolder folder;
    const std::string raw = folder.File("decoded.raw");
    const std::string encoding = bits == 8 ? "-e unsigned-integer -b 8" : "-e signed-integer -b 16 -L";
    if (!Sox(ZipTools::Quote(path) + " -t raw " + encoding + " " + ZipTools::Quote(raw)))
        return "";
    return ReadBytes(raw);
}

std::vector<RiffChunk> SplitRiff(const std::string& bytes)
{
    std::vector<RiffChunk> chunks;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return chunks;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = U32(bytes, at + 4);
        // substr stops at the end of the bytes, so a chunk stating more than is there gets what is
        // left.
        chunks.push_back({bytes.substr(at, 4), bytes.substr(at + 8, size)});
        at += 8 + size + (size & 1);
    }
    return chunks;
}

std::string JoinRiff(const std::vector<RiffChunk>& chunks)
{
    std::string body = "WAVE";
    for (const RiffChunk& chunk : chunks)
    {
        body += chunk.id;
        PutU32(body, uint32_t(chunk.body.size()));
        body += chunk.body;
        if (chunk.body.size() & 1)
            body.push_back('\0');
    }
    std::string out = "RIFF";
    // The length counts WAVE and the chunks with their padding, not the 8 bytes before it.
    PutU32(out, uint32_t(body.size()));
    return out + body;
}
