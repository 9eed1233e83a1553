// The play driver on the generated data: repeatable traces, hashes that
// drawing and depth do not change, the serve speed and its steps, bad
// input refused before any update, the power-up lines of scripts, the
// overlay folder, the ball lines and the key and typing lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayDriver.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/CPowerUpBase.h"
#include "game/play/Playfield.h"
#include "tests/support/TempFolder.h"

// A power-up that writes down its activations.
class CDriverProbePowerUp : public CPowerUpBase
{
    DECLARE_CLASS(CDriverProbePowerUp)
public:
    struct Call
    {
        CDriverProbePowerUp* item;
        PowerUpActivation activation;
    };
    CDriverProbePowerUp() { ConstructOwnPropertyValues(); }
    ~CDriverProbePowerUp() override { DestructOwnPropertyValues(); }
    void Activate(const PowerUpActivation& activation) override { Calls().push_back({this, activation}); }
    static std::vector<Call>& Calls()
    {
        static std::vector<Call> calls;
        return calls;
    }
};

IMPLEMENT_CLASS(CDriverProbePowerUp, CPowerUpBase, 1.0f, nullptr);

// Outside the anonymous namespace: the tests derive from it, also where a
// batched build compiles this file inside another.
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
    std::string Trace(const std::vector<std::string>& extra, const char* scene = "ballbox",
                      const char* updates = "1200")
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

namespace
{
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

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--scene", "maze"},
                                               {"--depth", "24"},
                                               {"--updates"},
                                               {"--frobnicate"},
                                               {"--seed", "x"},
                                               {"--detail", "3"},
                                               {"--round-name", ""},
                                               {"--round-name", "No Such Round"},
                                               {"--scene", "bricks", "--round-name", "Standard 01"},
                                               {"--roundset", "No Such Set"},
                                               {"--roundset", "Pellorin Umbervaults Standard", "--round", "30"},
                                               {"--scene", "bricks", "--round", "0"},
                                               {"--work", ""},
                                               {"--menu", "--scene", "bricks"},
                                               {"--menu", "--round", "0"},
                                               {"--scene", "bricks", "--record", "d.Demo"},
                                               {"--round-name", "Standard 01", "--record", "d.Demo"},
                                               {"--attract"},
                                               {"--scene", "bricks", "--attract"},
                                               {"--menu", "--play-demo", "no-such.Demo"},
                                               {"--menu", "--record", ""}})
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
    for (const char* option : {"--roundset",          "--menu",           "--script",
                               "--dump-frame",        "--work",           "activate NAME",
                               "drop NAME",           "powerups_dropped", "powerups_collected",
                               "shots_fired",         "--overlay",        "UPDATE ball",
                               "rings_this_round",    "rings_banked",     "ship_starfish",
                               "balls_with_starfish", "dissolving",       "UPDATE key",
                               "UPDATE type",         "--record",         "--play-demo",
                               "--attract",           "demo_frames",      "demo_listener_calls",
                               "game_state",          "text_boxes",       "commercials_started",
                               "resident_kb_first",   "resident_kb_last", "UPDATE tutorial",
                               "tutorial_pages"})
        EXPECT_NE(out_.str().find(option), std::string::npos) << option;
    EXPECT_TRUE(err_.str().empty()) << err_.str();
    EXPECT_FALSE(folder_.Exists("work"));
}

TEST_F(PlayDriverTest, ScriptedShotsAndPointerMoveTheShip)
{
    folder_.WriteText("script.txt", "1 mouse 0\n4 mouse 799\n25 shoot\n");
    const std::string trace = folder_.File("t.txt");
    PlayDriverSummary summary;
    ASSERT_EQ(Run({"--script", folder_.File("script.txt"), "--updates", "30", "--trace", trace, "--json"}, &summary), 0)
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
TEST_F(PlayDriverTest, TheCopyOfTheDataLeavesTheGamesCacheOutAndKeepsFileModes)
{
    namespace fs = std::filesystem;
    const fs::path data = folder_.File("data");
    LinkEntries(PELLORIN_GAME_DATA_DIR, data.string());
    fs::create_directories(data / "Cache" / "Resources");
    fs::create_symlink(folder_.File("renamed away"), data / "Cache" / "Resources" / "-Ball.seq16");
    // A file the designer may not change stays so in the copy.
    folder_.WriteText("data/Locked.txt", "kept\n");
    fs::permissions(data / "Locked.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    ASSERT_EQ(Run({"--data", data.string(), "--scene", "bricks", "--updates", "1", "--work", folder_.File("work")}), 0)
        << err_.str();
    EXPECT_TRUE(folder_.Exists("work/Data/Resources/Standard 02.Pellorin"));
    EXPECT_FALSE(fs::is_symlink(fs::path(folder_.File("work")) / "Data" / "Cache" / "Resources" / "-Ball.seq16"));
    EXPECT_EQ(fs::status(fs::path(folder_.File("work")) / "Data" / "Locked.txt").permissions() & fs::perms::owner_write,
              fs::perms::none);
}

namespace
{
// The generated data with one more "PowerUp" item, "Probe Power Up" of the
// probe's class; the rest are links to the generated files.
std::string DataWithProbe(const TempFolder& folder)
{
    namespace fs = std::filesystem;
    const fs::path generated = PELLORIN_GAME_DATA_DIR;
    const fs::path data = folder.File("probe data");
    const fs::path powerUps = data / "Resources" / "Power Ups";
    LinkEntries(generated.string(), data.string(), "Resources");
    LinkEntries((generated / "Resources").string(), (data / "Resources").string(), "Power Ups");
    LinkEntries((generated / "Resources" / "Power Ups").string(), powerUps.string());
    folder.WriteText("probe data/Resources/Power Ups/Probe Power Up.PowerUp", "CDriverProbePowerUp\r\n{\r\n}\r\n");
    return data.string();
}
} // namespace

// "UPDATE activate NAME" activates the list's own item, as a main-menu
// button does: the ship collects, not quietly. A drop line activates
// nothing. The name is the rest of the line.
TEST_F(PlayDriverTest, ActivateLinesActivateTheNamedItemWithTheShipAsCollector)
{
    folder_.WriteText("script.txt", "3 activate  Probe Power Up \n5 drop probe power up\n");
    std::ostringstream err;
    std::unique_ptr<PlayDriverWorld> world = PlayDriverWorld::Create(
        {"--data", DataWithProbe(folder_), "--scene", "bricks", "--script", folder_.File("script.txt")}, err);
    ASSERT_NE(world, nullptr) << err.str();
    std::vector<CDriverProbePowerUp::Call>& calls = CDriverProbePowerUp::Calls();
    calls.clear();
    world->Update();
    world->Update();
    EXPECT_TRUE(calls.empty());
    world->Update();
    ASSERT_EQ(calls.size(), 1u);
    auto& list = GetPowerUpList();
    EXPECT_EQ(calls[0].item, list.GetAt(list.Find("Probe Power Up", VirtualArrayBase::kNoIndex)));
    EXPECT_EQ(calls[0].activation.collector, world->Field().GetList(kListShip)->GetHead());
    EXPECT_NE(calls[0].activation.collector, nullptr);
    EXPECT_FALSE(calls[0].activation.quiet);
    world->Update();
    world->Update();
    EXPECT_EQ(calls.size(), 1u);
    world.reset();
    calls.clear();
}

// Names are looked up after start-up: a line without one, or with one the
// list lacks, is bad input, said with the script's file and line, and no
// update runs. The summary counts what the playfield counted.
TEST_F(PlayDriverTest, PowerUpLinesNeedANameTheListHas)
{
    const std::string script = folder_.File("script.txt");
    const std::string trace = folder_.File("t.txt");
    for (const char* text : {"1 shoot\n2 activate\n", "1 shoot\n2 drop  \t\n",
                             "1 shoot\n2 activate No Power-Up\n# a comment\n4 drop No Such Power Up\n"})
    {
        folder_.WriteText("script.txt", text);
        EXPECT_EQ(Run({"--script", script, "--updates", "10", "--trace", trace}), 2) << text;
        const std::string line = std::string(text).find("Such") != std::string::npos ? "line 4" : "line 2";
        EXPECT_NE(err_.str().find(line), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(script), std::string::npos) << err_.str();
        EXPECT_FALSE(folder_.Exists("t.txt"));
    }
    EXPECT_NE(err_.str().find("\"No Such Power Up\""), std::string::npos) << err_.str();

    // Dropping "!None" is dropping index 0: a draw by the round's weights,
    // as a power-up brick makes, so one of the data set's items falls.
    folder_.WriteText("script.txt", "2 activate !None\n3 drop !None\n");
    PlayDriverSummary summary;
    ASSERT_EQ(Run({"--script", script, "--updates", "4", "--json"}, &summary), 0) << err_.str();
    EXPECT_NE(out_.str().find("\"powerups_dropped\": 1, \"powerups_collected\": 0, \"shots_fired\": 0,"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(summary.powerUpsDropped, 1u);
}

// The overlay is copied over the run's copy of the data before start-up:
// its item is in "PowerUp" when the script's names are looked up, and its
// folders join the copy's whatever their case. A missing overlay is bad
// input, no update run.
TEST_F(PlayDriverTest, TheOverlayJoinsTheCopyOfTheDataBeforeStartUp)
{
    folder_.WriteText("overlay/RESOURCES/power ups/Probe Power Up.PowerUp", "CDriverProbePowerUp\r\n{\r\n}\r\n");
    folder_.WriteText("overlay/Notes.txt", "from the overlay");
    folder_.WriteText("script.txt", "2 activate Probe Power Up\n");
    const std::string work = folder_.File("work");
    std::vector<CDriverProbePowerUp::Call>& calls = CDriverProbePowerUp::Calls();
    calls.clear();
    ASSERT_EQ(Run({"--overlay", folder_.File("overlay"), "--work", work, "--script", folder_.File("script.txt"),
                   "--updates", "3"}),
              0)
        << err_.str();
    EXPECT_EQ(calls.size(), 1u);
    calls.clear();
    EXPECT_TRUE(folder_.Exists("work/Data/Resources/Power Ups/Probe Power Up.PowerUp"));
    EXPECT_TRUE(folder_.Exists("work/Data/Resources/Standard 02.Pellorin")) << "the data stays beside it";
    EXPECT_FALSE(folder_.Exists("work/Data/RESOURCES")) << "one folder whatever the case";
    EXPECT_EQ(folder_.ReadText("work/Data/Notes.txt"), "from the overlay");

    const std::string trace = folder_.File("t.txt");
    EXPECT_EQ(Run({"--overlay", folder_.File("no such folder"), "--updates", "3", "--trace", trace}), 2);
    EXPECT_NE(err_.str().find("no such folder"), std::string::npos) << err_.str();
    EXPECT_FALSE(folder_.Exists("t.txt"));
    EXPECT_EQ(Run({"--overlay", folder_.File("overlay/Notes.txt"), "--updates", "3"}), 2) << "a file is no folder";
    EXPECT_EQ(Run({"--updates", "3", "--overlay"}), 2);
}

// "UPDATE ball X Y VX VY" places the first ball, moving in pixels per
// update: the ship lets go of a held one, and one is made when list 0 is
// empty. Anything but four decimal numbers is bad input.
TEST_F(PlayDriverTest, BallLinesPlaceTheFirstBall)
{
    struct Case
    {
        const char* script;
        size_t line; // the trace's line of the ball line's update
        const char* x;
        const char* y;
        const char* nextY;
    };
    // Placed, then one update's move; a held ball no longer rides the ship.
    for (const Case& c : {Case{"5 ball 100.5 200 1.25 -2\n", 4, "101.75", "198", "196"},
                          Case{"1 drop-ball\n30 ball 300 300 0 -3.5e0\n", 29, "300", "296.5", "293"}})
    {
        folder_.WriteText("script.txt", c.script);
        const std::string trace = folder_.File("t.txt");
        PlayDriverSummary summary;
        ASSERT_EQ(Run({"--script", folder_.File("script.txt"), "--updates", "31", "--trace", trace}, &summary), 0)
            << err_.str();
        const std::vector<std::string> xs = Column(folder_.ReadText("t.txt"), 2);
        const std::vector<std::string> ys = Column(folder_.ReadText("t.txt"), 3);
        ASSERT_EQ(xs.size(), 31u);
        EXPECT_EQ(xs[c.line], c.x) << c.script;
        EXPECT_EQ(ys[c.line], c.y) << c.script;
        EXPECT_EQ(ys[c.line + 1], c.nextY) << c.script;
        EXPECT_NE(xs[c.line - 1], c.x) << c.script;
        EXPECT_EQ(summary.ballsInPlay, 1u);
    }
    EXPECT_EQ(Column(folder_.ReadText("t.txt"), 2)[28], "-") << "the dropped ball was gone";

    for (const char* text : {"3 ball 1 2 3\n", "3 ball 1 2 3 4 5\n", "3 ball 1 2 x 4\n", "3 ball 1 2 nan 4\n",
                             "3 ball 1 2 0x10 4\n", "3 ball 1 2 1e99 4\n", "3 ball\n"})
    {
        folder_.WriteText("script.txt", std::string("1 shoot\n") + text);
        EXPECT_EQ(Run({"--script", folder_.File("script.txt"), "--updates", "10"}), 2) << text;
        EXPECT_NE(err_.str().find("line 2"), std::string::npos) << err_.str();
    }
}

TEST_F(PlayDriverTest, KeyAndTypeLinesReachTheGameAsAPlayersInputDoes)
{
    // F10 saves a screenshot into the work folder: the key went through the
    // platform's events to the game's key handler.
    folder_.WriteText("keys.txt", "10 key F10\n");
    const std::string work = folder_.File("work");
    ASSERT_EQ(Run({"--roundset", "Pellorin Umbervaults Standard", "--round", "0", "--updates", "20", "--work", work,
                   "--script", folder_.File("keys.txt")}),
              0)
        << err_.str();
    EXPECT_TRUE(folder_.Exists("work/Pellorin Screen Shot 00.TGA"));

    // A letter key types its character as X does: the main menu's hot key
    // "p" plays a game.
    folder_.WriteText("letter.txt", "5 key p\n");
    PlayDriverSummary summary;
    ASSERT_EQ(Run({"--menu", "--updates", "20", "--script", folder_.File("letter.txt")}, &summary), 0) << err_.str();
    EXPECT_EQ(summary.windows, std::vector<std::string>{"Select Player"});

    for (const char* line : {"5 key", "5 key alt+NoSuchKey", "5 key Return Down", "5 key alt+", "5 type", "5 click 4",
                             "5 click 4 x", "5 move 1 2 3", "5 move", "5 down 1 2", "5 down 1 2 side",
                             "5 up 1 2 left x", "5 hold", "5 hold nokey", "5 let shift ctrl", "5 wheel", "5 wheel up"})
    {
        folder_.WriteText("bad.txt", std::string(line) + "\n");
        EXPECT_EQ(Run({"--script", folder_.File("bad.txt"), "--updates", "10"}), 2) << line;
        EXPECT_NE(err_.str().find("line 1"), std::string::npos) << line << ": " << err_.str();
    }
}

TEST_F(PlayDriverTest, ARecordedGamePlaysBackFrameByFrameAndReturnsToTheMenu)
{
    const std::string demo = folder_.File("d.Demo");
    ASSERT_EQ(Run({"--roundset", "Pellorin Umbervaults Standard", "--round", "0", "--autopilot", "--updates", "120",
                   "--record", demo}),
              0)
        << err_.str();
    ASSERT_TRUE(folder_.Exists("d.Demo"));

    PlayDriverSummary summary;
    ASSERT_EQ(Run({"--menu", "--play-demo", demo, "--updates", "200", "--json"}, &summary), 0) << err_.str();
    EXPECT_EQ(summary.demoFrames, 120u);
    EXPECT_EQ(summary.demoListenerCalls, 1u);
    EXPECT_EQ(summary.gameState, "MainMenu");
    EXPECT_NE(out_.str().find("\"demo_frames\": 120, \"demo_listener_calls\": 1, \"game_state\": \"MainMenu\""),
              std::string::npos)
        << out_.str();
}
