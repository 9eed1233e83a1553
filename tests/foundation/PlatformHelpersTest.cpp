/*
 * Tests helpers that reach outside the program by controlling what they meet there: a fake clock,
 * a set of user folders, small shell scripts run as child processes, a PATH with one fake opener,
 * and hooks for the main window. Most of these are objects that live for one test or one table
 * row. The window hooks are set by a call instead, so their test has to put empty ones back. The
 * arithmetic helper needs none of this and is checked from tables.
 */
#include "foundation/PlatformHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TestSeams.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Spawn.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{
TEST(PlatformHelpersTest, MulDivShiftRoundsHalvesAwayAndRefusesOverflow)
{
    // The result is a times 2 to the power of shift, divided by b, to the nearest integer: 100 *
    // 256 / 7 = 3657.14 gives 3657, and 7 / -2 = -3.5 gives -4. A zero divisor, a negative shift
    // or a result too large for 32 bits gives -1.
    struct Case
    {
        int32_t a, b, shift, expected;
    } cases[] = {
        {3, 2, 0, 2},      {-3, 2, 0, -2},         {7, -2, 0, -4},      {-7, -2, 0, 4},         {1, 3, 1, 1},
        {100, 7, 8, 3657}, {5, 0, 4, -1},          {1 << 30, 1, 2, -1}, {-1, 1, 31, INT32_MIN}, {1, 1, 31, -1},
        {1, 4, 62, -1},    {1, 1 << 30, 40, 1024}, {9, 1, -1, -1},      {9, 1, 63, -1},         {0, -5, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDivShift(c.a, c.b, c.shift), c.expected) << c.a << " " << c.b << " " << c.shift;
    // The widest values either side of a shift of 30.
    const Case wide[] = {{INT32_MIN, 1, 0, INT32_MIN},           {INT32_MIN, -1, 0, -1},
                         {INT32_MAX, INT32_MIN, 30, -(1 << 30)}, {INT32_MIN, INT32_MIN, 30, 1 << 30},
                         {INT32_MIN, INT32_MAX, 31, -1},         {-3, 4, 30, -805306368}};
    // INT32_MAX * 2^30 / INT32_MIN is -1073741823.5, a half that goes away from zero to -(1 <<
    // 30). INT32_MIN / -1 is 2^31, one more than an int32_t holds, hence -1.
    for (const Case& c : wide)
        EXPECT_EQ(MulDivShift(c.a, c.b, c.shift), c.expected) << c.a << " " << c.b << " " << c.shift;
}

TEST(PlatformHelpersTest, TickCount24KeepsTheLow24Bits)
{
    FakeClock clock(0x12FFFFFFu);
    ScopedClockSource scoped(&clock);
    EXPECT_EQ(GetTickCount24(), 0xFFFFFFu);
    // The step carries out of the low 24 bits: 0x12FFFFFF + 2 = 0x13000001, of which 1 is left.
    clock.AdvanceMilliseconds(2);
    EXPECT_EQ(GetTickCount24(), 1u);
}

TEST(PlatformHelpersTest, FoldersFitTheBufferOrFail)
{
    char module[4096];
    char folder[4096];
    ASSERT_TRUE(GetModulePath(module, sizeof module));
    ASSERT_TRUE(GetProgramFolder(folder, sizeof folder));
    const std::string f = folder;
    EXPECT_EQ(f.back(), '/');
    // Searching backwards from position 0 can match only at the very start, so 0 means the
    // module's path begins with the program folder.
    EXPECT_EQ(std::string(module).rfind(f, 0), 0u);
    char tiny[4];
    EXPECT_FALSE(GetModulePath(tiny, sizeof tiny));
    EXPECT_FALSE(GetProgramFolder(tiny, 0));
    char temp[4096];
    ASSERT_TRUE(GetTempFolder(temp, sizeof temp));
    EXPECT_EQ(std::string(temp).back(), '/');
}

TEST(PlatformHelpersTest, RegistryStringsUserFirstThenMachine)
{
    ScopedUserFolders folders;
    const char* key = "Software\\Pellorin\\Umbervaults";
    // The machine store is written as a file by hand, because RegWriteString writes to the user
    // store.
    std::filesystem::create_directories(folders.MachineProductFolder());
    {
        std::ofstream machine(folders.MachineProductFolder() + "Registry.ini");
        machine << "[" << key << "]\nInstallPath=/opt/machine\nSerial=M-1\n";
    }
    bool found = false;
    EXPECT_EQ(RegReadString(key, "InstallPath", &found).CompareText("/opt/machine"), 0);
    EXPECT_TRUE(found);

    // The write lands in the user store, which is read first from then on.
    ASSERT_TRUE(RegWriteString(key, "InstallPath", "/home/games"));
    EXPECT_EQ(RegReadString(key, "InstallPath").CompareText("/home/games"), 0);
    // The user store now has this key but no Serial, so the fallback to the machine store works
    // value by value, not for the key as a whole.
    EXPECT_EQ(RegReadString(key, "Serial").CompareText("M-1"), 0);

    // The flag is still true from the first read, so the call has to clear it, not just leave it
    // alone.
    EXPECT_TRUE(RegReadString(key, "Missing", &found).IsEmpty());
    EXPECT_FALSE(found);
}

// A script that writes each argument in brackets to "args.txt" in its
// working folder, then waits until a file "stop" appears there.
std::string WriteArgumentsScript(const TempFolder& dir)
{
    // The rename makes args.txt appear only once it is complete, so a test waiting for that file
    // cannot read half of it. The loop keeps the process alive while the test checks that it is
    // running.
    dir.WriteText("report.sh", "#!/bin/sh\n"
                               "for a in \"$@\"; do printf '[%s]' \"$a\"; done > args.tmp\n"
                               "mv args.tmp args.txt\n"
                               "while [ ! -f stop ]; do sleep 0.01; done\n");
    std::filesystem::permissions(dir.File("report.sh"), std::filesystem::perms::owner_all);
    return dir.File("report.sh");
}

TEST(PlatformHelpersTest, LaunchProgramPassesArgumentsWithoutAShell)
{
    TempFolder dir;
    const std::string script = WriteArgumentsScript(dir);
    // With ready set, the text is split at spaces and quotes group words; otherwise it arrives as
    // one argument, quotes included. $HOME stays unexpanded both ways. Empty text passes no
    // argument at all, as an empty one would print "[]".
    struct Case
    {
        const char* arguments;
        bool ready;
        const char* expected;
    } cases[] = {
        {"one \"two three\" $HOME;x", true, "[one][two three][$HOME;x]"},
        {"one \"two three\" $HOME;x", false, "[one \"two three\" $HOME;x]"},
        {"", false, ""},
    };
    for (const Case& c : cases)
    {
        // Files left by the previous row would end the wait too early and let the new script
        // finish before it is seen running.
        std::filesystem::remove(dir.File("args.txt"));
        std::filesystem::remove(dir.File("stop"));
        SpawnedProcess process;
        ASSERT_TRUE(LaunchProgram(script.c_str(), c.arguments, true, &process, dir.Path().c_str(), c.ready));
        ASSERT_TRUE(WaitForFile(dir.File("args.txt")));
        EXPECT_TRUE(IsProcessRunning(&process));
        EXPECT_EQ(dir.ReadText("args.txt"), c.expected) << c.arguments;
        dir.WriteText("stop", "");
        EXPECT_TRUE(process.Wait());
        EXPECT_FALSE(IsProcessRunning(&process));
    }
    EXPECT_FALSE(IsProcessRunning(nullptr));
    EXPECT_FALSE(LaunchProgram(dir.File("missing").c_str(), nullptr, false, nullptr, nullptr, false));
}

// A fake of the desktop's opener that records its argument and ends
// with the given status; null: no opener on the PATH at all.
struct OpenerCase
{
    const char* name;
    const char* exitStatus;
    bool opened;
};

TEST(PlatformHelpersTest, ShellOpenSaysSoWhenNoProgramCanOpenTheTarget)
{
    const OpenerCase cases[] = {
        {"opener present", "0", true},
        {"no opener", nullptr, false},
        {"no browser found", "3", false},
        {"opening failed", "4", false},
    };
    for (const OpenerCase& c : cases)
    {
        TempFolder bin;
        if (c.exitStatus)
        {
            // Shell built-ins only: the PATH holds nothing else.
            bin.WriteText("xdg-open",
                          "#!/bin/sh\nprintf '%s' \"$1\" > '" + bin.File("opened") + "'\nexit " + c.exitStatus + "\n");
            std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
        }
        // Only the fake's folder: a real opener must not run.
        ScopedEnvironment path;
        path.Set("PATH", bin.Path().c_str());
        ReportCapture capture;
        EXPECT_EQ(ShellOpen("https://example.org/manual"), c.opened) << c.name;
        if (c.exitStatus)
        {
            // An opener that ends with an error has still been run and given the target, so this
            // holds for the failing rows too.
            EXPECT_EQ(bin.ReadText("opened"), "https://example.org/manual") << c.name;
        }
        if (c.opened)
        {
            EXPECT_TRUE(capture.Reports().empty()) << c.name;
            continue;
        }
        // Whether the opener is absent or fails, there is exactly one report, and it quotes the
        // target.
        ASSERT_EQ(capture.Reports().size(), 1u) << c.name;
        EXPECT_EQ(capture.Reports()[0].title, "Cannot Open");
        EXPECT_NE(capture.Reports()[0].text.find("\"https://example.org/manual\""), std::string::npos)
            << capture.Reports()[0].text;
    }
    ReportCapture capture;
    EXPECT_FALSE(ShellOpen(""));
    EXPECT_TRUE(capture.Reports().empty()) << "nothing to open, nothing to say";
}

TEST(PlatformHelpersTest, MainWindowRequestsGoThroughTheHooks)
{
    // Static, so that the hook's lambda can reach it without a capture.
    static int closes;
    closes = 0;              // again on a repeated run
    PostCloseToMainWindow(); // no window: nothing happens
    // With no hook set, the depth falls back to 32.
    EXPECT_EQ(GetDesktopBitsPerPixel(), 32u);
    MainWindowHooks hooks;
    hooks.postClose = [] { ++closes; };
    hooks.desktopBitsPerPixel = [] { return 16u; };
    MainWindow_SetHooks(hooks);
    PostCloseToMainWindow();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(GetDesktopBitsPerPixel(), 16u);
    // Hooks outlive the test that set them, and a repeated run expects the depth of 32 again at
    // its start.
    MainWindow_SetHooks(MainWindowHooks{});
}
} // namespace
