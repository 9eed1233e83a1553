// Replays the committed demo clips (one recorded, cuts of it, a foreign
// handler count, noise, nothing) through the fuzz entry: each ends its
// playback with at most one report, and the game is back in its main menu.
#include "tests/fuzz/DemoFuzzEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/FileTestData.h"

namespace fs = std::filesystem;

class DemoCorpus : public ::testing::Test
{
protected:
    // One game for the suite, gone before any other suite runs, so no other
    // test runs inside its folders.
    static void SetUpTestSuite() { ASSERT_TRUE(DemoFuzz_OpenWorld()); }
    static void TearDownTestSuite() { DemoFuzz_CloseWorld(); }
};

TEST_F(DemoCorpus, EveryClipEndsItsPlaybackCleanly)
{
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(PELLORIN_DEMO_CORPUS_DIR))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(entry.path().string());
        const DemoFuzzOutcome outcome = DemoFuzz_Play(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(outcome.started);
        EXPECT_FALSE(outcome.exited);
        EXPECT_LE(outcome.reports, 1u);
        EXPECT_TRUE(outcome.idle);
        EXPECT_TRUE(outcome.mainMenu);
        // The whole recording plays every recorded frame without a report.
        if (name == "clip.Demo")
        {
            EXPECT_EQ(outcome.reports, 0u);
            EXPECT_GE(outcome.updates, 120u);
        }
        ++count;
    }
    EXPECT_GE(count, 8u);
}
