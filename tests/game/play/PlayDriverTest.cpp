// The play driver on the generated data: repeatable traces, hashes that
// drawing and depth do not change, the serve speed and its steps, bad
// input refused before any update.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/PlayDriver.h"
#include "support/TempFolder.h"

namespace
{
class PlayDriverTest : public ::testing::Test
{
protected:
    // Runs the driver on the generated data; its status.
    int Run(std::vector<std::string> args, PlayDriverSummary* summary = nullptr)
    {
        args.insert(args.begin(), {"--data", PELLORIN_GAME_DATA_DIR});
        out_.str("");
        err_.str("");
        return PlayDriver_Run(args, out_, err_, summary);
    }
    std::string Trace(const std::vector<std::string>& extra, const char* scene = "ballbox", const char* updates = "1200")
    {
        const std::string file = folder_.File("trace.txt");
        std::vector<std::string> args = {"--scene", scene, "--updates", updates, "--autopilot", "--trace", file};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Run(args), 0) << err_.str();
        return folder_.ReadText("trace.txt");
    }

    TempFolder folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

std::vector<std::string> Column(const std::string& trace, int index)
{
    std::vector<std::string> values;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string word;
        for (int i = 0; i <= index && words >> word; ++i)
            if (i == index)
                values.push_back(word);
    }
    return values;
}
} // namespace

TEST_F(PlayDriverTest, AutopilotRunsRepeatAndSeedsDiffer)
{
    const std::string first = Trace({"--seed", "7"}, "bricks", "3600");
    ASSERT_EQ(Column(first, 0).size(), 3600u);
    EXPECT_EQ(Trace({"--seed", "7"}, "bricks", "3600"), first);
    EXPECT_NE(Trace({"--seed", "8"}, "bricks", "3600"), first);
}

TEST_F(PlayDriverTest, DrawingAndDepthLeaveTheHashesAlone)
{
    const std::vector<std::string> hashes = Column(Trace({"--seed", "7", "--balls", "3"}, "bricks"), 1);
    EXPECT_EQ(Column(Trace({"--seed", "7", "--balls", "3", "--draw"}, "bricks"), 1), hashes);
    EXPECT_EQ(Column(Trace({"--seed", "7", "--balls", "3", "--draw", "--depth", "32"}, "bricks"), 1), hashes);
}

TEST_F(PlayDriverTest, TheServeSpeedGrowsByOneStepPerBounce)
{
    const std::vector<std::string> speeds = Column(Trace({"--seed", "7"}), 6);
    ASSERT_FALSE(speeds.empty());
    std::vector<double> distinct;
    for (const std::string& s : speeds)
        if (distinct.empty() || std::stod(s) != distinct.back())
            distinct.push_back(std::stod(s));
    ASSERT_GT(distinct.size(), 5u);
    EXPECT_NEAR(distinct[0], 325.0 / 60.0, 1e-5);
    for (size_t i = 1; i < distinct.size(); ++i)
        EXPECT_NEAR(distinct[i] - distinct[i - 1], 0.0125, 1e-4) << i;
}

TEST_F(PlayDriverTest, BadInputIsRefusedBeforeAnyUpdate)
{
    folder_.WriteText("script.txt", "# a comment\n12 jump\n");
    const std::string trace = folder_.File("t.txt");
    EXPECT_EQ(Run({"--script", folder_.File("script.txt"), "--updates", "10", "--trace", trace}), 2);
    EXPECT_NE(err_.str().find("line 2"), std::string::npos) << err_.str();
    EXPECT_FALSE(folder_.Exists("t.txt"));

    folder_.WriteText("script.txt", "12 jump\n");
    EXPECT_EQ(Run({"--script", folder_.File("script.txt"), "--updates", "10"}), 2);
    EXPECT_NE(err_.str().find("line 1"), std::string::npos) << err_.str();

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--scene", "maze"}, {"--depth", "24"}, {"--updates"}, {"--frobnicate"}, {"--seed", "x"},
             {"--detail", "3"}, {"--round-name", ""}, {"--round-name", "No Such Round"},
             {"--scene", "bricks", "--round-name", "Standard 01"}, {"--roundset", "No Such Set"},
             {"--roundset", "Pellorin Umbervaults Standard", "--round", "2"}, {"--scene", "bricks", "--round", "0"},
             {"--work", ""}, {"--menu", "--scene", "bricks"}, {"--menu", "--round", "0"}})
    {
        EXPECT_EQ(Run(args), 2) << args[0];
        EXPECT_FALSE(err_.str().empty());
    }
}

TEST_F(PlayDriverTest, HelpListsTheOptionsAndRunsNothing)
{
    const std::string work = folder_.File("work");
    EXPECT_EQ(Run({"--work", work, "--menu", "--updates", "10", "--help"}), 0);
    EXPECT_EQ(out_.str().rfind("usage: playtest", 0), 0u) << out_.str();
    for (const char* option : {"--roundset", "--menu", "--script", "--dump-frame", "--work"})
        EXPECT_NE(out_.str().find(option), std::string::npos) << option;
    EXPECT_TRUE(err_.str().empty()) << err_.str();
    EXPECT_FALSE(folder_.Exists("work"));
}

TEST_F(PlayDriverTest, ScriptedShotsAndPointerMoveTheShip)
{
    folder_.WriteText("script.txt", "1 mouse 0\n4 mouse 799\n25 shoot\n");
    const std::string trace = folder_.File("t.txt");
    PlayDriverSummary summary;
    ASSERT_EQ(Run({"--script", folder_.File("script.txt"), "--updates", "30", "--trace", trace, "--json"}, &summary),
              0)
        << err_.str();
    const std::vector<std::string> ys = Column(folder_.ReadText("t.txt"), 3);
    ASSERT_EQ(ys.size(), 30u);
    EXPECT_EQ(ys[23], ys[0]) << "held until the shot";
    EXPECT_LT(std::stod(ys[27]), std::stod(ys[23])) << "launched";
    // The held ball rides the lagging shield 20 pixels right of its centre.
    const std::vector<std::string> xs = Column(folder_.ReadText("t.txt"), 2);
    EXPECT_EQ(std::stod(xs[2]), 35.0 + 20.0);
    EXPECT_LT(std::stod(xs[4]), 601.0 + 20.0 - 100.0);
    EXPECT_NEAR(std::stod(xs[23]), 601.0 + 20.0, 0.5);
    EXPECT_EQ(summary.ballsInPlay, 1u);
    EXPECT_NE(out_.str().find("\"updates\": 30"), std::string::npos) << out_.str();
}

// A new game of the standard set: the brick layer lays the first round out
// and the ball is served; the work folder keeps the statistics and the copy
// of the data, and a dropped ball costs a spare one.
TEST_F(PlayDriverTest, ARoundSetGameStartsInTheWorkFolderAndADroppedBallIsLost)
{
    folder_.WriteText("drops.txt", "1100 drop-ball\n");
    const std::string work = folder_.File("work");
    PlayDriverSummary summary;
    ASSERT_EQ(Run({"--roundset", "Pellorin Umbervaults Standard", "--round", "1", "--difficulty", "0", "--work", work,
                   "--autopilot", "--script", folder_.File("drops.txt"), "--updates", "1200", "--json"},
                  &summary),
              0)
        << err_.str();
    EXPECT_EQ(summary.roundIndex, 1);
    EXPECT_EQ(summary.ballsLost, 1u);
    EXPECT_EQ(summary.spareBalls, 3u) << "4 on difficulty 0, one lost";
    EXPECT_FALSE(summary.gameOver);
    EXPECT_NE(out_.str().find("\"balls_lost\": 1,"), std::string::npos) << out_.str();
    EXPECT_TRUE(folder_.Exists("work/Data/Resources/Standard 02.Pellorin"));
    EXPECT_TRUE(folder_.Exists("work/Stats.dat")) << "the exit save";
}

// A game on the same data folder may be writing its cache of built pictures
// meanwhile (a file there can vanish between listing and copying): the
// run's copy of the data leaves the cache out and builds its own.
TEST_F(PlayDriverTest, TheCopyOfTheDataLeavesTheGamesCacheOut)
{
    namespace fs = std::filesystem;
    const fs::path data = folder_.File("data");
    fs::create_directories(data / "Cache" / "Resources");
    for (const fs::directory_entry& entry : fs::directory_iterator(PELLORIN_GAME_DATA_DIR))
        if (entry.path().filename() != "Cache")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    fs::create_symlink(folder_.File("renamed away"), data / "Cache" / "Resources" / "-Ball.seq16");

    ASSERT_EQ(Run({"--data", data.string(), "--scene", "bricks", "--updates", "1", "--work", folder_.File("work")}), 0)
        << err_.str();
    EXPECT_TRUE(folder_.Exists("work/Data/Resources/Standard 02.Pellorin"));
    EXPECT_FALSE(fs::is_symlink(fs::path(folder_.File("work")) / "Data" / "Cache" / "Resources" / "-Ball.seq16"));
}
