// The editor's modal dialogs through the play driver, on the designer's own
// set "Own Rounds" (tests/data/editors/own-rounds): under each dialog, right
// presses on empty playfield, a left press and a left drag on a brick the
// dialog leaves uncovered, the wheel and the editor's keys change nothing.
// The set the editor saves on leaving equals, byte for byte, the set of a
// run that only opened and closed the dialog, and no window of the editor's
// opened meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/playtest/PlayDriver.h"

namespace
{
namespace fs = std::filesystem;

struct ModalDialog
{
    const char* name;
    const char* opens;  // script lines opening the dialog (F6 and the editor's page answered before)
    const char* closes; // a script line closing it, at update 230
    const char* window; // its title in the run's windows
};

// Presses, a drag, the wheel and keys, all beside the dialog (the red brick
// of the round "First" lies at 50..90, 76..98).
const char* const kInputUnderDialog = "130 down 300 540 right\n"
                                      "132 up 300 540 right\n"
                                      "140 down 40 300 right\n"
                                      "142 up 40 300 right\n"
                                      "150 down 200 560 right\n"
                                      "152 up 200 560 right\n"
                                      "160 click 60 84\n"
                                      "170 down 60 84 left\n"
                                      "173 move 50 200\n"
                                      "176 move 40 400\n"
                                      "179 up 40 400 left\n"
                                      "185 wheel 1\n"
                                      "195 key w\n"
                                      "200 key p\n"
                                      "205 key Right\n";

const ModalDialog kDialogs[] = {
    {"Rounds", "110 key grave\n", "230 click 708 103\n", "Rounds"},
    {"SelectRoundSet", "100 click 655 34\n110 click 640 53\n", "230 click 646 169\n", "Select Round Set"},
};

struct DialogRun
{
    PlayDriverSummary summary;
    std::string set; // the saved set's bytes
};

DialogRun Walk(const TempFolder& work, const std::string& name, const ModalDialog& dialog, bool input)
{
    const std::string folder = work.File(name);
    fs::create_directories(folder);
    fs::copy(PELLORIN_TEST_DATA_DIR "/editors/own-rounds/Rounds", folder + "/Rounds", fs::copy_options::recursive);
    std::ofstream(folder + "/Plain Text Roundsets.txt").close();
    const std::string script = work.File(name + ".txt");
    std::ofstream(script) << "10 key F6\n80 key Return\n"
                          << dialog.opens << (input ? kInputUnderDialog : "") << dialog.closes << "260 key Escape\n";
    std::ostringstream out, err;
    DialogRun run;
    const std::vector<std::string> args = {"--data",     PELLORIN_GAME_DATA_DIR,
                                           "--roundset", "./Rounds/Own Rounds",
                                           "--round",    "0",
                                           "--work",     folder,
                                           "--script",   script,
                                           "--updates",  "300"};
    EXPECT_EQ(PlayDriver_Run(args, out, err, &run.summary), 0) << err.str();
    run.set = TempFolder::ReadFile(folder + "/Rounds/Own Rounds.PellorinUV");
    return run;
}

class EditorModalInputTest : public testing::TestWithParam<ModalDialog>
{};

TEST_P(EditorModalInputTest, InputUnderTheDialogChangesNothing)
{
    const ModalDialog& dialog = GetParam();
    TempFolder work;
    const DialogRun quiet = Walk(work, "quiet", dialog, false);
    const DialogRun live = Walk(work, "live", dialog, true);
    const std::vector<std::string>& windows = live.summary.windows;
    ASSERT_TRUE(std::find(windows.begin(), windows.end(), dialog.window) != windows.end())
        << testing::PrintToString(windows);
    ASSERT_FALSE(quiet.set.empty());
    EXPECT_TRUE(live.set == quiet.set) << "the bricks laid, moved or repainted under the dialog were saved";
    // Nothing of the editor's opened over or after the dialog: no brick's
    // property window, no weights panel, no polygon tool's box.
    EXPECT_EQ(windows, quiet.summary.windows);
    EXPECT_EQ(live.summary.tutorialPages, quiet.summary.tutorialPages);
    EXPECT_EQ(live.summary.gameState, "MainMenu") << "Escape left the editor once the dialog closed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EditorModalInputTest, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<ModalDialog>& info) { return std::string(info.param.name); });
} // namespace
