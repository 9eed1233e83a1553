// Replays the committed statistics files (whole, cut and damaged) through the fuzz entry.
#include "tests/fuzz/StatsFuzzEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/FileTestData.h"

namespace fs = std::filesystem;

TEST(StatsCorpus, EveryFileRunsThroughTheReadCleanly)
{
    size_t count = 0;
    // The small inputs kept in the tree, then the large ones made in the build tree.
    for (const char* folder : {PELLORIN_STATS_CORPUS_DIR, PELLORIN_STATS_LARGE_CORPUS_DIR})
        for (const auto& entry : fs::directory_iterator(folder))
        {
            if (!entry.is_regular_file())
                continue;
            const std::string bytes = ReadBytes(entry.path().string());
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(StatsFuzz_Run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++count;
        }
    EXPECT_GE(count, 10u);
}
