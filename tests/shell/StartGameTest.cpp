#include "tests/shell/GameTestFixture.h"

#include <signal.h>

#include <filesystem>
#include <fstream>

#include "foundation/Ini.h"
#include "images/PixelFormat.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "platform/Process.h"
#include "platform/Spawn.h"
#include "platform/TestSeams.h"
#include "shell/ScreenFrame.h"
#include "shell/TestSeams.h"
#include "tests/support/ShellSoundRecorder.h"
#include "tests/support/ChildAction.h"
#include "tests/support/ReportCapture.h"
#include "platform/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictureGame.h"

namespace
{

// ---- child processes that run the whole entry point ----
// They run as the test program's main starts, with the engine's hooks
// filled as StartGame fills them before Shell_Start.

std::string g_markerPath;

void WriteMarker(const char* text)
{
    std::ofstream(g_markerPath, std::ios::app) << text << "\n";
}

void RecordStopAllSounds()
{
    WriteMarker("StopAllSounds");
}

// A game that runs in the background (a headless window never gets the
// focus) and, on its first frame, tells the parent it runs and perhaps asks
// for the close itself.
bool g_closeItself = false;

class ScriptedGame : public CGameBase
{
public:
    ScriptedGame() : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, nullptr, nullptr, nullptr)
    {
        SetRunsInBackground(true);
    }
    void Update(float seconds) override
    {
        if (m_updates++ == 0)
        {
            WriteMarker("running");
            if (g_closeItself)
                Events_InjectClose();
        }
        CGameBase::Update(seconds);
    }

private:
    int m_updates = 0;
};

void MakeScriptedGame()
{
    new ScriptedGame;
}

// A start-up that takes as long as a search of a linked system folder: it
// never looks at the event queue.
void MakeGameSlowly()
{
    WriteMarker("starting");
    for (;;)
        Clock_Sleep(10);
}

// args: marker file, "close", "wait" or "slow start"
const ChildAction runGame("shell-run-game", [](const std::vector<std::string>& args) {
    g_markerPath = args.at(0);
    g_closeItself = args.at(1) == "close";
    GetShellSoundRecorder().stopAllSoundsObserver = RecordStopAllSounds;
    RunGame_SetHooks(args.at(1) == "slow start" ? MakeGameSlowly : MakeScriptedGame);
    const int result = Shell_Start(0);
    WriteMarker(Window_Exists() ? "window" : "no window");
    return result;
});

// args: file that receives the reports
const ChildAction reportStart("shell-report-start", [](const std::vector<std::string>& args) {
    g_markerPath = args.at(0);
    MessageBox_SetHooks([](const char* title, const char* text) {
        WriteMarker(title);
        WriteMarker(text);
    });
    return Shell_Start(0);
});

std::string ReadMarker(const TempFolder& folder)
{
    return folder.ReadText("marker");
}

TEST(StartGameTest, AScriptedCloseEndsTheProcessWithZeroAfterStoppingSounds)
{
    ScopedUserFolders folders;
    TempFolder folder;
    EXPECT_EQ(ChildAction::Run("shell-run-game", {folder.File("marker"), "close"}), 0);
    EXPECT_EQ(ReadMarker(folder), "running\nStopAllSounds\n");
}

TEST(StartGameTest, SigtermClosesLikeTheWindow)
{
    ScopedUserFolders folders;
    TempFolder folder;
    SpawnedProcess process;
    ASSERT_TRUE(ChildAction::Start("shell-run-game", {folder.File("marker"), "wait"}, &process));
    ASSERT_TRUE(WaitForFile(folder.File("marker")));
    ASSERT_EQ(::kill(process.GetId(), SIGTERM), 0);
    int32_t status = -1;
    ASSERT_TRUE(process.Wait(&status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadMarker(folder), "running\nStopAllSounds\n");
}

// SIGTERM and SIGINT during start-up end the game as a quit does (status
// 0), without waiting for the main loop to look at the queue.
TEST(StartGameTest, TerminationDuringStartUpEndsAtOnce)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        ScopedUserFolders folders;
        TempFolder folder;
        SpawnedProcess process;
        ASSERT_TRUE(ChildAction::Start("shell-run-game", {folder.File("marker"), "slow start"}, &process));
        // The line written, not only the file made.
        for (int wait = 0; wait < 3000 && ReadMarker(folder) != "starting\n"; ++wait)
            Clock_Sleep(10);
        ASSERT_EQ(ReadMarker(folder), "starting\n");
        ASSERT_EQ(::kill(process.GetId(), signal), 0);
        int32_t status = -1;
        const bool ended = process.WaitFor(10000, &status);
        if (!ended)
        {
            process.Kill();
            process.Wait();
        }
        EXPECT_TRUE(ended) << "signal " << signal << " waited for a main loop that never came";
        EXPECT_EQ(status, 0);
    }
}

// Starts this test program under xvfb-run with a real X display of
// 800 x 600 x 24: `arguments` follow the program; the child action and the
// working folder as given. False when xvfb-run is missing.
bool StartUnderXvfb(const char* action, const std::vector<std::string>& arguments, const char* workingFolder,
                    SpawnedProcess* run)
{
    ScopedEnvironment environment;
    if (action)
        environment.Set("PELLORIN_TEST_CHILD_ACTION", action);
    environment.Set("PELLORIN_HEADLESS", "0");
    environment.Set("SDL_VIDEODRIVER", nullptr);
    // The X client libraries keep blocks to the end that the leak check
    // reports without a usable stack; the headless runs check our code.
    std::string asanOptions;
    Process_GetEnvironmentVariable("ASAN_OPTIONS", asanOptions);
    environment.Set("ASAN_OPTIONS", (asanOptions.empty() ? "" : asanOptions + ":").append("detect_leaks=0").c_str());
    // Parallel runs start their search for a free display apart.
    const std::string firstDisplay = std::to_string(100 + (::getpid() * 7) % 20000);
    std::vector<std::string> all = {"-a", "-n", firstDisplay, "-s", "-screen 0 800x600x24 -noreset"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Spawn_Start("xvfb-run", all, workingFolder, run);
}

TEST(StartGameTest, AltF4ClosesTheRealWindowUnderXvfb)
{
    std::string self;
    ASSERT_TRUE(Process_GetExecutablePath(self));
    ScopedUserFolders folders;
    TempFolder folder;
    SpawnedProcess run;
    // The game writes the marker on its first frame; then the key goes.
    const char* script = "\"$1\" --gtest_filter=-* \"$2\" wait & pid=$!\n"
                         "i=0; while [ ! -s \"$2\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
                         "xdotool key --clearmodifiers alt+F4 || { kill -9 $pid; exit 99; }\n"
                         "wait $pid";
    const bool started =
        StartUnderXvfb("shell-run-game", {"sh", "-c", script, "sh", self, folder.File("marker")}, nullptr, &run);
    if (!started)
        GTEST_SKIP() << "xvfb-run is not installed";
    int32_t status = -1;
    ASSERT_TRUE(run.Wait(&status));
    if (ReadMarker(folder).empty() || status == 99)
        GTEST_SKIP() << "no X server or no xdotool here (status " << status << ")";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadMarker(folder), "running\nStopAllSounds\n");
}

TEST(StartGameTest, ASecondStartIsRefusedBeforeAnyWindow)
{
    ScopedUserFolders folders;
    InstanceLock first;
    ASSERT_EQ(first.Acquire(kSingleInstanceLockName), InstanceLockResult::Acquired);

    ReportCapture capture;
    EXPECT_EQ(Shell_Start(7), -1);
    EXPECT_EQ(GetStartGameParameter(), 7);
    EXPECT_FALSE(Window_Exists());
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Program Already Running");
    EXPECT_EQ(capture.Reports()[0].text,
              "This program is already running.  Click on its entry in your desktop's window list or task bar to "
              "bring it to the front.");

    // The same through a separate process, as the host sees it.
    TempFolder folder;
    EXPECT_EQ(ChildAction::Run("shell-run-game", {folder.File("marker"), "close"}), 255);
    EXPECT_EQ(ReadMarker(folder), "no window\n");
}

TEST(StartGameTest, AnUnwritableProgramFolderReportsAndReturnsOne)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to start the program as another user";
    std::string self;
    ASSERT_TRUE(Process_GetExecutablePath(self));
    TempFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);

    // Started as "nobody", who cannot write the build folder.
    Process_SetEnvironmentVariable("PELLORIN_TEST_CHILD_ACTION", "shell-report-start");
    SpawnedProcess process;
    const bool started = Spawn_Start("setpriv",
                                     {"--reuid=65534", "--regid=65534", "--clear-groups", "sh", "-c",
                                      "exec \"$0\" --gtest_filter=-* \"$1\" 2>\"$2\"", self, folder.File("marker"),
                                      folder.File("stderr")},
                                     nullptr, &process);
    Process_SetEnvironmentVariable("PELLORIN_TEST_CHILD_ACTION", nullptr);
    ASSERT_TRUE(started);
    int32_t status = -1;
    ASSERT_TRUE(process.Wait(&status));
    if (status == 127 || ReadMarker(folder).empty())
        GTEST_SKIP() << "the program cannot run as another user here (status " << status << ")";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadMarker(folder), "Error\nExecutable path is not writable.  If you launched the application directly "
                                  "from the CD, please run the installer to install the application.\n");
    // The box the program ends after is in the run's log too.
    EXPECT_NE(folder.ReadText("stderr").find("Error|Executable path is not writable."), std::string::npos)
        << folder.ReadText("stderr");
}

// ---- the display fall-back, with the real display ----

class DisplayFallbackTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetScreenBitDepth(16);
        ASSERT_TRUE(GetScreenFrame().SetDefaultMode(true));
        Shell_ResetDisplayFallback();
    }
    void TearDown() override
    {
        SetScreenBitDepth(16);
        Shell_ResetDisplayFallback();
        GameTest::TearDown();
    }
};

TEST_F(DisplayFallbackTest, FullScreenFailingEndsWindowedAndStaysFailed)
{
    // No full-screen mode has a depth of 15; a window takes the desktop's.
    SetScreenBitDepth(15);
    EnterFullScreenMode();
    EXPECT_FALSE(GetScreenFrame().IsFullScreen());
    EXPECT_TRUE(GetScreenFrame().HasDisplay());
    EXPECT_FALSE(Window_IsFullScreen());
    EXPECT_TRUE(Shell_HasFullScreenFailed());
    EXPECT_FALSE(Shell_HasWindowedFailed());

    SetScreenBitDepth(16);
    EnterFullScreenMode();
    EXPECT_FALSE(GetScreenFrame().IsFullScreen()) << "straight to the window";
    EXPECT_TRUE(Shell_HasFullScreenFailed());
}

TEST_F(DisplayFallbackTest, BothKindsFailingIsFatal)
{
    // Without the main window neither kind opens.
    Window_Destroy();
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { EnterFullScreenMode(); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Fatal Error!");
    EXPECT_EQ(capture.Reports()[0].text,
              "No valid screen mode can be initialized\nPlease check that your desktop is set to 24 or 32 bit color");
    EXPECT_EQ(GetGameObject(), nullptr);
    EXPECT_TRUE(IsShuttingDown());
    ASSERT_TRUE(Window_Create("Shell Test", 800, 600));
}

TEST_F(DisplayFallbackTest, PaintDrawsAfterSetUpWindowedAndFullScreen)
{
    RecordingGame& game = MakeGame();
    game.SetForeground(true);
    ASSERT_TRUE(GetScreenFrame().SetDefaultMode(false));
    PlatformEvent paint;
    paint.type = PlatformEventType::Paint;
    Shell_SetSetupDone(false);
    GameWindowProc(paint);
    EXPECT_EQ(game.draws, 0);
    Shell_SetSetupDone(true);
    GameWindowProc(paint);
    EXPECT_EQ(game.draws, 1);
    // Full screen is a window too, which a window manager's frame uncovers.
    ASSERT_TRUE(GetScreenFrame().SetDefaultMode(true));
    GameWindowProc(paint);
    EXPECT_EQ(game.draws, 2);
    Shell_SetSetupDone(false);
}

// ---- the start-up of the real program ----

// The host program and the engine, copied into a fresh folder with the
// game's data linked in entry by entry (the picture cache the start-up
// writes stays in the folder): that folder is then the program folder,
// where the settings file goes.
bool CopyHostInto(const TempFolder& folder, std::string& host)
{
    std::string self;
    if (!Process_GetExecutablePath(self))
        return false;
    const std::filesystem::path build = std::filesystem::path(self).parent_path().parent_path();
    std::error_code error;
    std::filesystem::copy_file(build / "host" / "pellorin", folder.File("pellorin"), error);
    if (error)
        return false;
    std::filesystem::copy_file(build / "libpellorin.so", folder.File("libpellorin.so"), error);
    if (error)
        std::filesystem::copy_file(build / "host" / "libpellorin.so", folder.File("libpellorin.so"), error);
    host = folder.File("pellorin");
    if (error)
        return false;
    // The game reads its data from "Data" beside the program.
    if (std::filesystem::exists(build / "host" / "Data"))
        LinkEntries((build / "host" / "Data").string(), folder.File("Data"));
    return true;
}

TEST(StartUpTest, ExitRunsTheWholeStartUpAndWritesTheSettings)
{
    ScopedUserFolders folders;
    TempFolder folder;
    std::string host;
    if (!CopyHostInto(folder, host))
        GTEST_SKIP() << "the host program is not built beside the tests";
    SpawnedProcess process;
    ASSERT_TRUE(Spawn_Start(host.c_str(), {"/exit"}, folder.Path().c_str(), &process));
    int32_t status = -1;
    ASSERT_TRUE(process.Wait(&status));
    EXPECT_EQ(status, 0);
    const std::string settings = folder.ReadText("Pellorin Umbervaults.CFG");
    EXPECT_NE(settings.find("Screen Width=800"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Screen Height=600"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Use Legacy Color Mode=0"), std::string::npos) << settings;
}

// A 5-6-5 pixel brightened by level 64: red and blue up by 8, green by 16.
uint16_t Brightened(uint16_t pixel)
{
    const uint32_t red = std::min((pixel >> 11) + 8u, 31u);
    const uint32_t green = std::min(((pixel >> 5) & 63u) + 16u, 63u);
    const uint32_t blue = std::min((pixel & 31u) + 8u, 31u);
    return uint16_t((red << 11) | (green << 5) | blue);
}

// args: marker file, "plain" or "bright". Runs the test picture game for a few
// frames in a real window and compares the screen with its test picture,
// brightened with "Screen Brightness" 1.5 when asked.
const ChildAction showTestPicture("shell-show-test-picture", [](const std::vector<std::string>& args) {
    g_markerPath = args.at(0);
    const bool bright = args.at(1) == "bright";
    if (bright)
    {
        DString settings;
        Ini_GetFileNameFor(settings, kMainWindowTitle, true);
        Ini_WriteFloat(settings.CStr(), "Options", "Screen Brightness", 1.5f);
    }
    if (!Window_Create(kMainWindowTitle, 800, 600))
        return 2;
    RunGame_SetHooks(&RunTestPictureGame);
    RunGame();
    CGameBase* game = GetGameObject();
    if (!game)
        return 3;
    if (!game->GetScreenWindow())
        return 7; // the window tree is drawn over the picture
    game->SetForeground(true);
    int width = 0, height = 0;
    for (int round = 0; round < 200 && !(width == 800 && height == 600); ++round)
    {
        ProcessSystemEvents();
        game->RunFrame();
        Clock_Sleep(20);
        Window_GetClientSize(width, height);
    }
    for (int frame = 0; frame < 5; ++frame)
    {
        Clock_Sleep(20);
        game->RunFrame();
    }
    std::vector<uint32_t> screen;
    if (!Display_ReadScreen(screen, width, height))
        return 4;
    WriteMarker((std::to_string(width) + "x" + std::to_string(height)).c_str());
    if (width != 800 || height != 600)
        return 5;
    int wrong = 0;
    for (uint32_t y = 0; y < 600; ++y)
        for (uint32_t x = 0; x < 800; ++x)
        {
            uint16_t expected = TestPicturePixel(x, y, 800, 600);
            if (bright)
                expected = Brightened(expected);
            const uint32_t c = screen[y * 800 + x];
            if (((c >> 19) & 31) != uint32_t(expected >> 11) || ((c >> 10) & 63) != uint32_t((expected >> 5) & 63) ||
                ((c >> 3) & 31) != uint32_t(expected & 31))
                ++wrong;
        }
    WriteMarker(("wrong " + std::to_string(wrong)).c_str());
    return wrong == 0 ? 0 : 6;
});

// Runs the test-picture action under Xvfb in a fresh folder; false when
// xvfb-run is missing. The marker is empty when no X server ran it.
bool RunTestPictureUnderXvfb(const char* mode, std::string& marker, int32_t& status)
{
    std::string self;
    if (!Process_GetExecutablePath(self))
        return false;
    ScopedUserFolders folders;
    TempFolder folder;
    SpawnedProcess run;
    if (!StartUnderXvfb("shell-show-test-picture", {self, "--gtest_filter=-*", folder.File("marker"), mode},
                        folder.Path().c_str(), &run))
        return false;
    status = -1;
    run.Wait(&status);
    marker = ReadMarker(folder);
    return true;
}

TEST(StartUpTest, FullScreenShowsTheTestPictureUnderXvfb)
{
    std::string marker;
    int32_t status = -1;
    if (!RunTestPictureUnderXvfb("plain", marker, status))
        GTEST_SKIP() << "xvfb-run is not installed";
    if (marker.empty())
        GTEST_SKIP() << "no X server here (status " << status << ")";
    EXPECT_EQ(status, 0) << marker;
    EXPECT_EQ(marker, "800x600\nwrong 0\n");
}

TEST(StartUpTest, ScreenBrightnessBrightensTheTestPictureUnderXvfb)
{
    std::string marker;
    int32_t status = -1;
    if (!RunTestPictureUnderXvfb("bright", marker, status))
        GTEST_SKIP() << "xvfb-run is not installed";
    if (marker.empty())
        GTEST_SKIP() << "no X server here (status " << status << ")";
    EXPECT_EQ(status, 0) << marker;
    EXPECT_EQ(marker, "800x600\nwrong 0\n");
}

} // namespace
