// Replays the committed bad and edge-case object files through the fuzz entry,
// and checks the corpus rounds' binary files against their text.
#include "tests/fuzz/ObjectFuzzEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FileTestData.h"

namespace fs = std::filesystem;

TEST(ObjectCorpus, EveryFileRunsThroughTheReadersCleanly)
{
    size_t count = 0;
    // The small inputs kept in the tree, then the large ones made in the build tree.
    for (const char* folder : {PELLORIN_OBJECT_CORPUS_DIR, PELLORIN_OBJECT_LARGE_CORPUS_DIR})
        for (const auto& entry : fs::directory_iterator(folder))
        {
            if (!entry.is_regular_file())
                continue;
            const std::string bytes = ReadBytes(entry.path().string());
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(ObjectFuzz_Run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++count;
        }
    EXPECT_GE(count, 10u);
}

// The corpus rounds' binary files are the engine's binary form of the text
// beside them, so the binary readers see every class the text names (a
// round's binary read still fails at its end, on the thumbnail, which has no
// binary form). After a change to the classes they hold,
// PELLORIN_WRITE_CORPUS_ROUNDS=1 writes them again instead of comparing.
TEST(ObjectCorpus, EachRoundsBinaryFileIsTheEnginesBinaryFormOfItsText)
{
    const bool write = std::getenv("PELLORIN_WRITE_CORPUS_ROUNDS") != nullptr;
    size_t rounds = 0;
    for (const auto& entry : fs::directory_iterator(PELLORIN_OBJECT_CORPUS_DIR))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("round-", 0) != 0 || entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(name);
        ObjectFuzzRound fromText;
        ASSERT_TRUE(ObjectFuzz_ReadRound(ReadBytes(entry.path().string()), &fromText));
        fs::path binaryPath = entry.path();
        binaryPath.replace_extension(".bin");
        if (write)
            std::ofstream(binaryPath, std::ios::binary) << fromText.binary;
        else
            EXPECT_TRUE(ReadBytes(binaryPath.string()) == fromText.binary)
                << binaryPath.filename() << " is not what the engine writes of the text";
        ++rounds;
    }
    EXPECT_GE(rounds, 3u);
}

// Each brick of the area and mover round stands on a sheet of its class, so
// none is repaired into another class on the way in.
TEST(ObjectCorpus, TheAreaAndMoverRoundKeepsOneBrickOfEachClass)
{
    ObjectFuzzRound round;
    ASSERT_TRUE(ObjectFuzz_ReadRound(
        ReadBytes((fs::path(PELLORIN_OBJECT_CORPUS_DIR) / "round-every-area-and-mover-brick.txt").string()), &round));
    const std::vector<std::string> expected = {
        "CBrickChangeArea",      "CBrickConcussion", "CBrickExploder",    "CBrickFactory",
        "CBrickFactoryShutdown", "CBrickMagnetic",   "CBrickNudge",       "CBrickRail",
        "CBrickPowerup",         "CBrickShredder",   "CBrickSpeedChange", "CBrickSplitN"};
    EXPECT_EQ(round.brickClasses, expected);
}
