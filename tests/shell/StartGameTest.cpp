#include "ShellTestFixture.h"

#include <signal.h>

#include <filesystem>
#include <fstream>

#include "platform/InstanceLock.h"
#include "platform/Process.h"
#include "platform/Spawn.h"
#include "shell/ScreenStandIn.h"
#include "shell/SoundSystemStandIn.h"
#include "support/ChildAction.h"
#include "support/ReportCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

// ---- child processes that run the whole entry point ----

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

class ScriptedGame : public GameBaseStandIn
{
public:
    bool RunsInBackground() override { return true; }
    bool RunFrame() override
    {
        if (m_frames++ == 0)
        {
            WriteMarker("running");
            if (g_closeItself)
                Events_InjectClose();
        }
        return true;
    }

private:
    int m_frames = 0;
};

void MakeScriptedGame()
{
    SetGameObject(new ScriptedGame);
}

// args: marker file, "close" or "wait"
const ChildAction runGame("shell-run-game", [](const std::vector<std::string>& args) {
    g_markerPath = args.at(0);
    g_closeItself = args.at(1) == "close";
    GetSoundSystem().SetStopAllSoundsObserver(RecordStopAllSounds);
    SetRunGameStandIn(MakeScriptedGame);
    const int result = StartGame(0);
    WriteMarker(Window_Exists() ? "window" : "no window");
    return result;
});

// args: file that receives the reports
const ChildAction reportStart("shell-report-start", [](const std::vector<std::string>& args) {
    g_markerPath = args.at(0);
    MessageBox_SetHook([](const char* title, const char* text) {
        WriteMarker(title);
        WriteMarker(text);
    });
    return StartGame(0);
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

TEST(StartGameTest, AltF4ClosesTheRealWindowUnderXvfb)
{
    std::string self;
    ASSERT_TRUE(Process_GetExecutablePath(self));
    ScopedUserFolders folders;
    TempFolder folder;
    SpawnedProcess run;
    bool started = false;
    {
        ScopedEnvironment environment;
        environment.Set("PELLORIN_TEST_CHILD_ACTION", "shell-run-game");
        environment.Set("PELLORIN_HEADLESS", "0");
        environment.Set("SDL_VIDEODRIVER", nullptr);
        // The X client libraries keep blocks to the end that the leak check
        // reports without a usable stack; the headless runs check our code.
        std::string asanOptions;
        Process_GetEnvironmentVariable("ASAN_OPTIONS", asanOptions);
        environment.Set("ASAN_OPTIONS", (asanOptions.empty() ? "" : asanOptions + ":").append("detect_leaks=0").c_str());
        // The game writes the marker on its first frame; then the key goes.
        const char* script = "\"$1\" --gtest_filter=-* \"$2\" wait & pid=$!\n"
                             "i=0; while [ ! -s \"$2\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
                             "xdotool key --clearmodifiers alt+F4 || { kill -9 $pid; exit 99; }\n"
                             "wait $pid";
        const std::string firstDisplay = std::to_string(100 + ::getpid() % 20000);
        started = Spawn_Start("xvfb-run",
                              {"-a", "-n", firstDisplay, "-s", "-screen 0 800x600x24", "sh", "-c", script, "sh",
                               self, folder.File("marker")},
                              nullptr, &run);
    }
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
    EXPECT_EQ(StartGame(7), -1);
    EXPECT_EQ(GetStartGameParameter(), 7);
    EXPECT_FALSE(Window_Exists());
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Program Already Running");
    EXPECT_EQ(capture.Reports()[0].text,
              "This program is already running.  Click on the button on the Windows task bar to activate it.");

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
                                     {"--reuid=65534", "--regid=65534", "--clear-groups", self, "--gtest_filter=-*",
                                      folder.File("marker")},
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
}

// ---- the display fall-back, with the stand-in display ----

class DisplayFallbackTest : public ShellInputTest
{
protected:
    void SetUp() override
    {
        ShellInputTest::SetUp();
        GetScreen().Reset();
        GetScreen().SetDisplayReady(true);
        Shell_ResetDisplayFallback();
    }
    void TearDown() override
    {
        GetScreen().Reset();
        Shell_ResetDisplayFallback();
        SetShuttingDown(false);
        ShellInputTest::TearDown();
    }
};

TEST_F(DisplayFallbackTest, FullScreenFailingEndsWindowedAndStaysFailed)
{
    GetScreen().SetModeFails(true, true);
    EnterFullScreenMode();
    EXPECT_FALSE(GetScreen().IsFullScreen());
    EXPECT_FALSE(Window_IsFullScreen());
    EXPECT_TRUE(Shell_HasFullScreenFailed());
    EXPECT_FALSE(Shell_HasWindowedFailed());
    EXPECT_EQ(GetScreen().GetModeRequestCount(), 2);

    EnterFullScreenMode();
    EXPECT_EQ(GetScreen().GetModeRequestCount(), 3) << "straight to the window";
    EXPECT_TRUE(Shell_HasFullScreenFailed());
}

TEST_F(DisplayFallbackTest, WindowedFailingFallsBackToFullScreen)
{
    GetScreen().SetModeFails(false, true);
    EnterWindowedMode(false);
    EXPECT_TRUE(GetScreen().IsFullScreen());
    EXPECT_TRUE(Shell_HasWindowedFailed());
    EnterWindowedMode(true);
    EXPECT_TRUE(GetScreen().IsFullScreen()) << "no fall-back asked";
}

TEST_F(DisplayFallbackTest, BothKindsFailingIsFatal)
{
    GetScreen().SetModeFails(true, true);
    GetScreen().SetModeFails(false, true);
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { EnterFullScreenMode(); }), 255);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].title, "Fatal Error!");
    EXPECT_EQ(capture.Reports()[0].text,
              "No valid screen mode can be initialized\nPlease check that your desktop is set to 24 or 32 bit color");
    EXPECT_EQ(GetGameObject(), nullptr);
    EXPECT_TRUE(IsShuttingDown());
}

TEST_F(DisplayFallbackTest, PaintDrawsOnlyAWindowedDisplayAfterSetUp)
{
    PlatformEvent paint;
    paint.type = PlatformEventType::Paint;
    Shell_SetSetupDone(false);
    GameWindowProc(paint);
    EXPECT_EQ(GetScreen().GetPresentCount(), 0);
    Shell_SetSetupDone(true);
    GameWindowProc(paint);
    EXPECT_EQ(GetScreen().GetPresentCount(), 1);
    GetScreen().SetDefaultMode(true);
    GameWindowProc(paint);
    EXPECT_EQ(GetScreen().GetPresentCount(), 1);
    Shell_SetSetupDone(false);
}

} // namespace
