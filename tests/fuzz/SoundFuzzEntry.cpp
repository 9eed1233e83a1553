/*
 * Drives one reader over a scratch copy of the input: a format query, plain reads to the end or a
 * limit, then a seek and split reads. An answer that breaks the reader's contract aborts the
 * process, so it shows as a crash. Input that does not open ends the run quietly.
 */
#include "tests/fuzz/SoundFuzzEntry.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FileFlags.h"
#include "sound/SoundReader.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace
{
// Enough to pass every stage of a small file without decoding forever.
constexpr uint32_t kReadLimit = 1u << 22;

// Removed as the program ends.
const TempFolder& SoundScratch()
{
    static const TempFolder folder;
    return folder;
}
} // namespace

int SoundFuzz_Run(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    const std::string path = SoundScratch().File("Fuzz.wav");
    WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<SoundReader> reader(OpenSoundReader(path.c_str(), kFileNameAsIs));
    if (!reader)
        return 0;
    WaveFormat format;
    if (!reader->GetFormat(&format))
        std::abort();
    std::vector<uint8_t> chunk(65536);
    uint32_t total = 0;
    // Checked before each read, so the total can pass the limit by less than one 64 KiB chunk.
    while (total < kReadLimit)
    {
        const uint32_t got = reader->Read(chunk.data(), uint32_t(chunk.size()));
        if (got > chunk.size())
            std::abort();
        if (got == 0)
            break;
        total += got;
    }
    reader->Seek(total / 2);
    reader->Tell();
    std::vector<uint8_t> first(1000, 0x11), second(3001, 0x22);
    if (reader->ReadSplit(first.data(), 1000, second.data(), 3001) > 4001)
        std::abort();
    // The second part is 3000 bytes here, not 3001, so both parts hold whole 16-bit samples.
    if (format.bitsPerSample == 16)
        reader->ReadSplitBlended(first.data(), 1000, second.data(), 3000, 0.5f);
    return 0;
}
