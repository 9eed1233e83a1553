// Saving an object to the file its list names, whether that file may be
// written (loose files and archive members), and the clock-driven frame
// index of animated objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/objects/TestClasses.h"
#include "foundation/File.h"
#include "foundation/ZipArchiveList.h"
#include "objects/EditorHooks.h"
#include "platform/TestSeams.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace
{

// The one object the test's resolver knows, and its file.
CObject* g_known = nullptr;
std::string g_knownFile;

bool ResolveKnown(CObject* object, DString* out)
{
    if (!object || object != g_known)
        return false;
    *out = DString(g_knownFile.c_str());
    return true;
}

class EditorHooksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        static const bool added = (ObjectFileName_AddHooks(&ResolveKnown), true);
        (void)added;
        g_known = &shape_;
    }
    void TearDown() override
    {
        g_known = nullptr;
        g_knownFile.clear();
    }

    TempFolder folder_;
    CTestShape shape_;
};

TEST_F(EditorHooksTest, AnObjectNoListHoldsHasNoFileAndCountsAsWritable)
{
    CTestShape stray;
    DString path;
    EXPECT_FALSE(GetObjectFileName(&stray, &path));
    EXPECT_FALSE(SaveObject(&stray));
    EXPECT_TRUE(IsObjectWritable(&stray));
    EXPECT_FALSE(GetObjectFileName(nullptr, &path));
}

TEST_F(EditorHooksTest, ALooseFileIsWritableUnlessReadOnlyOrWithoutAFolder)
{
    g_knownFile = folder_.File("Shape.txt");
    EXPECT_TRUE(IsObjectWritable(&shape_)) << "absent, in an existing folder";
    ASSERT_TRUE(SaveObject(&shape_));
    EXPECT_TRUE(folder_.Exists("Shape.txt"));
    EXPECT_TRUE(IsObjectWritable(&shape_));
    ASSERT_TRUE(File_SetReadOnly(g_knownFile.c_str(), true));
    EXPECT_FALSE(IsObjectWritable(&shape_));
    File_SetReadOnly(g_knownFile.c_str(), false);

    g_knownFile = folder_.File("Missing/Shape.txt");
    EXPECT_FALSE(IsObjectWritable(&shape_));
}

TEST_F(EditorHooksTest, AnArchiveMemberAnswersByItsArchive)
{
    if (!ZipTools::Available())
        GTEST_SKIP() << "zip, unzip or python3 missing (scripts/setup.sh installs them)";
    const fs::path previous = fs::current_path();
    fs::current_path(folder_.Path());
    {
        ScopedDataFolder data(".");
        // A loose folder too, so that the loose answer would be "writable".
        fs::create_directories(folder_.File("Data/Shapes"));
        ASSERT_TRUE(ZipTools::MakeWithPython(folder_.File("Data/Shapes.zip"), {{"Held.txt", "x"}}));
        EnumerateArchives("Data", 0, true, false);
        const std::string archive = folder_.File("Data/Shapes.zip");

        g_knownFile = "Shapes/Held.txt";
        EXPECT_TRUE(IsObjectWritable(&shape_));
        ASSERT_TRUE(File_SetReadOnly(archive.c_str(), true));
        EXPECT_FALSE(IsObjectWritable(&shape_));
        g_knownFile = "Shapes/Loose.txt";
        EXPECT_TRUE(IsObjectWritable(&shape_)) << "a name the archive lacks is a loose file";
        File_SetReadOnly(archive.c_str(), false);
    }
    fs::current_path(previous);
}

TEST(FrameIndexFromClockTest, FollowsTheClockShiftedByThePhase)
{
    FakeClock clock(1000);
    ScopedClockSource source(&clock);
    const struct
    {
        float rate;
        uint32_t count;
        uint32_t phase;
        uint32_t expected;
    } cases[] = {
        {10.0f, 4, 0, 2},                         // frame 10 of 4
        {10.0f, 4, 0x18000, 2},                   // only the low 15 bits of the phase count
        {10.0f, 4, 200, 0},                       // frame 12
        {10.0f, 5, 0x7FFF, 3},                    // 33.767 s: frame 338 (rounded)
        {10.0f, 1, 123, 0},     {10.0f, 0, 0, 0}, // no frames: the first
        {-10.0f, 4, 100, 1},                      // frame -11 wraps to 1
        {NAN, 4, 0, 0},         {INFINITY, 4, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameIndexFromClock(c.rate, c.count, c.phase), c.expected)
            << c.rate << " " << c.count << " " << c.phase;

    // The tick counts modulo 2^24.
    clock.AdvanceMilliseconds(0x1000000);
    EXPECT_EQ(FrameIndexFromClock(10.0f, 4, 0), 2u);

    // Always below the count, at any time and rate.
    for (int step = 0; step < 200; ++step)
    {
        clock.AdvanceMilliseconds(977);
        for (float rate : {0.5f, 7.0f, 29.97f, -3.0f, 1000.0f})
            for (uint32_t count : {1u, 3u, 7u, 64u})
                EXPECT_LT(FrameIndexFromClock(rate, count, uint32_t(step) * 131u), count);
    }
}

} // namespace
