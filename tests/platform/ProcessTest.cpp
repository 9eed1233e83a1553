/*
 * Checks the process-wide services: building and storing the command line text, finding folders,
 * ending the process and measuring its memory. Most results are compared directly, but exits need
 * more care. An ordinary exit is caught by a ReportCapture, which hands back the status so the
 * test can go on. The fatal and abrupt exits really happen, in a child process whose status and
 * standard error are then matched.
 */
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{

struct JoinCase
{
    std::vector<const char*> argv; // argv[0] is the program
    const char* expected;
};

TEST(ProcessTest, JoinsArgumentsAfterTheProgramQuotingWhiteSpace)
{
    const JoinCase cases[] = {
        {{"/games/x"}, ""},
        {{"/games/x", "/exit"}, "/exit"},
        {{"/games/x", "/ScreenWidth", "1024", "/NoJPEG"}, "/ScreenWidth 1024 /NoJPEG"},
        {{"/games/x", "/Data", "My Folder"}, "/Data \"My Folder\""},
        {{"/games/x", "tab\there", "line\nbreak"}, "\"tab\there\" \"line\nbreak\""},
        {{"/games/x", "", "b"}, "\"\" b"},
        // A program folder that looks like a switch never reaches the text.
        {{"/home/u/exit /NoJPEG/game"}, ""},
    };
    for (const JoinCase& c : cases)
    {
        // The vector carries no null after its last argument, so the count is the only thing that
        // tells the function where to stop.
        EXPECT_EQ(Process_JoinArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.expected)
            << "argument count " << c.argv.size();
    }
}

TEST(ProcessTest, StoresTheCommandLineText)
{
    const char* argv[] = {"/games/x", "/ScreenWidth", "640 480"};
    Process_SetCommandLine(3, argv);
    EXPECT_STREQ(Process_GetCommandLineText(), "/ScreenWidth \"640 480\"");
    // A null text must leave an empty string behind, not the earlier command line or a null
    // pointer.
    Process_SetCommandLineText(nullptr);
    EXPECT_STREQ(Process_GetCommandLineText(), "");
}

TEST(ProcessTest, ProgramFolderIsTheExecutablesFolderWithASlash)
{
    std::string exe, folder;
    ASSERT_TRUE(Process_GetExecutablePath(exe));
    ASSERT_TRUE(Process_GetProgramFolder(folder));
    EXPECT_TRUE(std::filesystem::is_regular_file(exe));
    EXPECT_EQ(folder, std::filesystem::path(exe).parent_path().string() + "/");
}

TEST(ProcessTest, UserFoldersFollowXdgThenHome)
{
    struct FolderCase
    {
        const char* variable;
        const char* homeFolder;
        bool (*get)(std::string&);
    };
    const FolderCase cases[] = {
        {"XDG_CONFIG_HOME", ".config", Process_GetUserConfigFolder},
        {"XDG_CACHE_HOME", ".cache", Process_GetUserCacheFolder},
    };
    for (const FolderCase& c : cases)
    {
        // Made inside the loop, so the second variable starts from folders that the first case has
        // not altered.
        ScopedUserFolders folders;
        std::string base;
        ASSERT_TRUE(Process_GetEnvironmentVariable(c.variable, base));
        std::string folder;
        ASSERT_TRUE(c.get(folder));
        // The environment variable replaces the whole base, so .config or .cache appears only when
        // falling back to the home folder, as below.
        EXPECT_EQ(folder, base + "/Pellorin Umbervaults/") << c.variable;

        // A relative folder is ignored, as is an empty one.
        for (const char* ignored : {"relative/folder", ""})
        {
            Process_SetEnvironmentVariable(c.variable, ignored);
            ASSERT_TRUE(c.get(folder));
            EXPECT_EQ(folder, folders.Home() + "/" + c.homeFolder + "/Pellorin Umbervaults/")
                << c.variable << "=" << ignored;
        }
    }
}

TEST(ProcessTest, ExitHookSeesTheStatusTheParentWouldSee)
{
    ReportCapture capture;
    // A parent sees only the low eight bits of a status, so -1 arrives as 255.
    EXPECT_EQ(capture.Run([] { Process_Exit(-1); }), 255);
    EXPECT_EQ(capture.Run([] { Process_Exit(3); }), 3);
    // A run that never exits gives no status at all, which differs from an exit with 0.
    EXPECT_EQ(capture.Run([] {}), std::nullopt);
}

TEST(ProcessTest, FatalDataErrorReportsThenEndsWith255)
{
    // The real thing, headless: the report on standard error, then status 255.
    // The child starts afresh: earlier tests of the process may have started
    // threads (SDL's) that a forked child would only half have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MessageBox_Show("Data Error", "Cannot find \"Ball\"");
            Process_ExitAfterDataError();
        },
        testing::ExitedWithCode(255), "Data Error\\|Cannot find \"Ball\"");
}

// These three only print, so the child's standard error records which of them ran and in what
// order.
void AbruptExitSaveA()
{
    std::fputs("save A\n", stderr);
}
void AbruptExitSaveB()
{
    std::fputs("save B\n", stderr);
}
void AbruptExitAtExit()
{
    std::fputs("atexit ran\n", stderr);
}

TEST(ProcessTest, AnAbruptExitRunsItsSavesNewestFirstAndNoAtExitHandler)
{
    // Set again because googletest restores its flags after each test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is anchored at both ends, so one line from the atexit handler would fail it. The
    // second adding of save A changes nothing: had it moved A to the newest place, the output
    // would be A then B.
    EXPECT_EXIT(
        {
            std::atexit(AbruptExitAtExit);
            Process_AddAbruptExitSave(AbruptExitSaveA);
            Process_AddAbruptExitSave(AbruptExitSaveB);
            Process_AddAbruptExitSave(AbruptExitSaveA); // once only
            Process_ExitAbruptly("the display went", kProcessExitDisplayLost);
        },
        testing::ExitedWithCode(kProcessExitDisplayLost), "^the display went\nsave B\nsave A\n$");
}

TEST(ProcessTest, ResidentSizeGrowsWithMemoryTouched)
{
    const uint64_t before = Process_GetResidentBytes();
    ASSERT_GT(before, 0u);
    std::vector<char> block(64u << 20);
    // One write every 4096 bytes reaches each page of that size or larger, so the block counts as
    // resident and not merely reserved.
    for (size_t i = 0; i < block.size(); i += 4096)
        block[i] = char(i);
    // Asks for only 32 of the 64 MiB, leaving room for other pages to be dropped between the two
    // measurements.
    EXPECT_GE(Process_GetResidentBytes(), before + (32u << 20));
}

} // namespace
