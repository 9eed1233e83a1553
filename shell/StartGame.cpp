#include "shell/StartGame.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/ProfileSection.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/MessagePump.h"
#include "shell/ScreenFrame.h"
#include "shell/TestSeams.h"

namespace
{

struct ShellValues
{
    int parameter = 0;
    bool active = false;
    bool minimized = false;
    bool setupDone = false;
    bool fullScreenFailed = false;
    bool windowedFailed = false;
};

ShellValues g_shell;

constexpr const char* kWritableTestFile = "TestDestinationReadibility.txt";

// Held until the process ends; the kernel lets go of it however it ends.
InstanceLock& SingleInstanceLock()
{
    static InstanceLock* lock = new InstanceLock;
    return *lock;
}

[[noreturn]] void FailDisplayFatally()
{
    ShowFatalError(
        "Fatal Error!",
        "No valid screen mode can be initialized\nPlease check that your desktop is set to 24 or 32 bit color");
    SetShutdownFlag();
    DeleteGameObject();
    // A start-up that cannot show anything is a failure, like the shell's
    // other fatal start-up failures.
    Process_Exit(kProcessExitDataError);
}

// Whether the program's folder takes a new file; the test file goes again.
// A probe, not a save: nothing of it has to reach the disk (a save's flush
// can hold the start up for as long as the disk is busy).
bool IsProgramFolderWritable()
{
    char folder[4096];
    if (!GetProgramFolder(folder, sizeof folder))
        return false;
    const std::string path = std::string(folder) + kWritableTestFile;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fclose(file);
    std::remove(path.c_str());
    return true;
}

// Sleeps until the clock's counter reaches `deadline`, in one sleep: an idle
// game wakes once per update. The sleep never ends early, and what it runs
// late the next update's step takes in (the game carries the time), so the
// updates keep their rate. A pass that took that long already (a present
// that waited for the display's refresh) does not sleep at all.
void RestUntil(uint64_t deadline)
{
    if (Clock_GetCounter() < deadline)
        Clock_SleepUntil(deadline);
}

} // namespace

int GetStartGameParameter()
{
    return g_shell.parameter;
}

void SetCommandLineText(const char* text)
{
    Process_SetCommandLineText(text ? text : "");
}

const char* GetCommandLineText()
{
    return Process_GetCommandLineText();
}

bool Shell_IsActive()
{
    return g_shell.active;
}

bool Shell_IsMinimized()
{
    return g_shell.minimized;
}

void Shell_SetActive(bool active)
{
    g_shell.active = active;
}

void Shell_SetMinimized(bool minimized)
{
    g_shell.minimized = minimized;
}

bool Shell_IsForeground()
{
    return g_shell.active && !g_shell.minimized;
}

bool Shell_IsSetupDone()
{
    return g_shell.setupDone;
}

void Shell_SetSetupDone(bool done)
{
    g_shell.setupDone = done;
}

bool Shell_HasFullScreenFailed()
{
    return g_shell.fullScreenFailed;
}

bool Shell_HasWindowedFailed()
{
    return g_shell.windowedFailed;
}

void Shell_ResetDisplayFallback()
{
    g_shell.fullScreenFailed = false;
    g_shell.windowedFailed = false;
}

int GetDefaultScreenWidth()
{
    return 800;
}

int GetDefaultScreenHeight()
{
    return 600;
}

void EnterFullScreenMode()
{
    if (g_shell.fullScreenFailed)
    {
        if (g_shell.windowedFailed)
            FailDisplayFatally();
        EnterWindowedMode(false);
        return;
    }
    Window_SetFullScreen(true);
    if (IsDisplayReady() && !GetScreenFrame().SetDefaultMode(true))
    {
        g_shell.fullScreenFailed = true;
        if (g_shell.windowedFailed)
            FailDisplayFatally();
        EnterWindowedMode(false);
    }
}

void EnterWindowedMode(bool noFallback)
{
    Window_SetFullScreen(false);
    Window_SetClientSize(GetDefaultScreenWidth(), GetDefaultScreenHeight());
    if (IsDisplayReady() && !GetScreenFrame().SetDefaultMode(false))
    {
        if (g_shell.fullScreenFailed)
            FailDisplayFatally();
        if (!noFallback)
        {
            g_shell.windowedFailed = true;
            EnterFullScreenMode();
        }
    }
}

int Shell_Start(int parameter)
{
    g_shell.parameter = parameter;

    // A lock that cannot be made at all does not keep the program from running.
    if (SingleInstanceLock().Acquire(kSingleInstanceLockName) == InstanceLockResult::HeldElsewhere)
    {
        // Every box the program ends after goes to standard error too.
        ShowFatalError("Program Already Running",
                       "This program is already running.  Click on its entry in your desktop's window list or "
                       "task bar to bring it to the front.");
        return -1;
    }

    if (!Window_Create(kMainWindowTitle, GetDefaultScreenWidth(), GetDefaultScreenHeight()))
    {
        ShowFatalError("FATAL ERROR", "Can't allocate my window");
        Process_Exit(kProcessExitDataError);
    }
    MainWindowHooks hooks;
    hooks.postClose = Events_InjectClose;
    MainWindow_SetHooks(hooks);
    // The new window has the focus asked for: the program starts active, as
    // where activation comes with the window. Its focus event comes through
    // the queue later; pumped as an inactive program's, each message taken
    // before it would wait 100 ms (half a second of start-up).
    if (Window_Focus())
        Shell_SetActive(true);

    SetCurrentFolderToProgram();
    if (!IsProgramFolderWritable())
    {
        ShowFatalError("Error", "Executable path is not writable.  If you launched the application directly from the "
                                "CD, please run the installer to install the application.");
        // 1, not -1: the host reads -1 as "another copy runs".
        return 1;
    }

    // Start-up reads the data and the player's files without looking at the
    // event queue: a termination asked for meanwhile ends the process there.
    Process_EndOnSignalsDuringStartUp();
    File_SuspendOpenNotify();
    RunGame();
    g_shell.setupDone = true;
    File_ResumeOpenNotify();
    Process_StopEndingOnSignals();

    if (IsDisplayReady() && !GetScreenFrame().IsFullScreen())
        EnterWindowedMode(false);

    // Measured from the clock's start, the first pass would run the most
    // steps a pass may (the loading screen's cross-fade largely gone before
    // its first frame): it measures from here instead.
    if (CGameBase* game = GetGameObject())
        game->RestartStepClock();
    for (;;)
        RunFrameLoopPass();
}

void RunFrameLoopPass()
{
    Profiler_BeginFrame();
    ProcessSystemEvents();
    const bool foreground = Shell_IsForeground();
    uint64_t passStart = 0;
    float untilDue = 0.0f;
    if (CGameBase* game = GetGameObject())
    {
        game->SetForeground(foreground);
        if (foreground || game->RunsInBackground())
        {
            passStart = Clock_GetCounter();
            untilDue = game->RunFrame();
        }
    }
    Profiler_EndFrame();
    // The profiler's fixed steps measure the passes themselves: no rest.
    if (untilDue > 0.0f && !Profiler_IsOn())
        RestUntil(passStart + uint64_t(std::ceil(double(untilDue) * double(Clock_GetFrequency()))));
}
