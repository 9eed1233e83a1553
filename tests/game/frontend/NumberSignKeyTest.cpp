// The commercial's key ("#") typed over the front end's dialogs and the
// level editor, through the play driver's scripts: it plays only from the
// main menu itself (or from play with no window open), never frees the menu
// a dialog holds or the bricks the editor holds, and a name field takes it
// as a character. Each run leaves its copy of the game's data as generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/playtest/PlayDriver.h"

namespace
{
namespace fs = std::filesystem;

// Every file under the folder but the picture cache, by relative name, with its bytes.
std::map<std::string, std::string> DataFilesOf(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry)
    {
        const std::string name = fs::relative(entry->path(), root).generic_string();
        if (entry->is_directory() && name == "Cache")
            entry.disable_recursion_pending();
        else if (entry->is_regular_file())
            files[name] = TempFolder::ReadFile(entry->path().string());
    }
    return files;
}

// The names whose bytes differ between the two, or that only one holds.
std::vector<std::string> FilesDiffering(const std::map<std::string, std::string>& a,
                                        const std::map<std::string, std::string>& b)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a)
        if (auto other = b.find(name); other == b.end() || other->second != bytes)
            names.push_back(name);
    for (const auto& entry : b)
        if (!a.count(entry.first))
            names.push_back(entry.first);
    return names;
}

bool NamesHold(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct NumberSignRun
{
    const char* script;
    const char* updates;
    const char* state;  // the game state at the end
    const char* front;  // the front window's title at the end
    const char* opened; // a window the run must have opened, or ""
    const char* player; // a player the statistics must hold, or ""
    bool commercialPlayed;
};

// Each run its own test: a freed window aborts the sanitizer build's
// process, and every place is then named by its own failure.
class NumberSignKeyTest : public testing::TestWithParam<NumberSignRun>
{};

TEST_P(NumberSignKeyTest, PlaysOnlyFromTheMainMenuAndLeavesDialogsTheEditorAndTheDataWhole)
{
    const NumberSignRun& run = GetParam();
    TempFolder work;
    std::ostringstream out, err;
    PlayDriverSummary summary;
    const std::string script = PELLORIN_TEST_DATA_DIR "/frontend/" + std::string(run.script);
    const std::vector<std::string> args = {
        "--data",   PELLORIN_GAME_DATA_DIR, "--menu", "--work", work.File("run"), "--script", script, "--updates",
        run.updates};
    ASSERT_EQ(PlayDriver_Run(args, out, err, &summary), 0) << err.str();
    EXPECT_EQ(summary.gameState, run.state);
    EXPECT_EQ(summary.frontWindow, run.front);
    if (*run.opened)
    {
        EXPECT_TRUE(NamesHold(summary.windows, run.opened)) << testing::PrintToString(summary.windows);
    }
    if (*run.player)
    {
        EXPECT_TRUE(NamesHold(summary.players, run.player)) << testing::PrintToString(summary.players);
    }
    EXPECT_EQ(summary.demoFrames > 0, run.commercialPlayed) << summary.demoFrames;
    EXPECT_TRUE(summary.saved.empty()) << testing::PrintToString(summary.saved);
    EXPECT_EQ(FilesDiffering(DataFilesOf(work.File("run/Data")), DataFilesOf(PELLORIN_GAME_DATA_DIR)),
              std::vector<std::string>{});
}

const NumberSignRun kNumberSignRuns[] = {
    {"number-sign-main-menu.txt", "60", "Playing", "", "", "", true},
    {"number-sign-options.txt", "100", "MainMenu", "Main Menu", "Options", "", false},
    {"number-sign-options-edit.txt", "220", "MainMenu", "Main Menu", "Editor", "", false},
    {"number-sign-options-at-end.txt", "60", "MainMenu", "Options", "Options", "", false},
    {"number-sign-new-player.txt", "120", "MainMenu", "Select Player", "New Player", "A#b", false},
    {"number-sign-new-game-options.txt", "160", "MainMenu", "Main Menu", "New Game Options", "", false},
    {"number-sign-editor.txt", "200", "MainMenu", "Main Menu", "Editor", "", false},
};

INSTANTIATE_TEST_SUITE_P(Scripts, NumberSignKeyTest, testing::ValuesIn(kNumberSignRuns),
                         [](const testing::TestParamInfo<NumberSignRun>& info) {
                             std::string name;
                             for (const char* c = info.param.script; *c && *c != '.'; ++c)
                                 if (*c != '-')
                                     name += *c;
                             return name;
                         });
} // namespace
