// Replays the committed archives of bad and edge cases through the fuzz entry.
#include "tests/fuzz/ZipFuzzEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/FileTestData.h"

namespace fs = std::filesystem;

TEST(ZipCorpus, EveryArchiveRunsThroughTheReaderCleanly)
{
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(PELLORIN_ZIP_CORPUS_DIR))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = ReadBytes(entry.path().string());
        SCOPED_TRACE(entry.path().filename().string());
        // The entry returns 0 on each path, so what this really tests is that the process survives
        // the archive.
        EXPECT_EQ(ZipFuzz_Run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++count;
    }
    // Guards against a wrong or nearly empty folder, where the loop would pass without having
    // tested much.
    EXPECT_GE(count, 10u);
}
