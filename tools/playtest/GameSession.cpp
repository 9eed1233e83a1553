#include "tools/playtest/GameSession.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <system_error>

#include "foundation/File.h"
#include "foundation/Ini.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/R250Random.h"
#include "foundation/SettingsFile.h"
#include "game/app/CBrickGame.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/TestSeams.h"
#include "game/rounds/CRoundSetInfoCache.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"
#include "shell/StartGame.h"
#include "shell/TestSeams.h"
#include "sound/CDemoRecorder.h"
#include "tools/playtest/Options.h"
#include "tools/playtest/PlayTestState.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{
namespace fs = std::filesystem;

constexpr uint32_t kStartTick = 0x10000;
constexpr uint64_t kCountsPerSecond = 60000;
constexpr uint64_t kCountsPerUpdate = 1000;

// The game's Exit posts a close to the main window; the program would end.
bool g_quitAsked = false;
void NoteQuit()
{
    g_quitAsked = true;
}

// A random stream opens documents and web addresses (the manual, the round
// sets' page): an opener first on PATH that opens nothing and says it did,
// so no browser starts and no run waits on one.
void UseSilentOpener(const fs::path& work, ScopedEnvironment& environment)
{
    const fs::path folder = work / "Opener";
    std::error_code error;
    fs::create_directories(folder, error);
    {
        std::ofstream opener(folder / "xdg-open");
        opener << "#!/bin/sh\nexit 0\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all, error);
    const char* path = std::getenv("PATH");
    environment.Set("PATH", (folder.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str());
}
} // namespace

namespace Playtest
{
void SeedGenerators(uint32_t seed)
{
    GameRandom.SeedFromTick(seed);
    AmbientRandom.SeedFromTick(seed);
    LightningRandom().SeedFromTick(seed);
    R250Random::GetShared().SeedFromTick(seed);
}

GameSession::GameSession(const Options& o)
    : m_clock(kStartTick, kCountsPerSecond), m_clockSource(&m_clock), m_work(o.workPath), m_ownsWork(o.ownsWork),
      m_previousSettings(SettingsFile::GetFileName())
{
    std::error_code ignored;
    m_previousFolder = fs::current_path(ignored);
    fs::create_directories(m_work / "User", ignored);
    m_environment.Set("SDL_VIDEODRIVER", "dummy");
    m_environment.Set("SDL_AUDIODRIVER", "dummy");
    m_environment.Set("PELLORIN_HEADLESS", "1");
    m_environment.Set("XDG_CONFIG_HOME", (m_work / "User").string().c_str());
    const std::string settings = (m_work / "Pellorin Umbervaults.CFG").string();
    Ini_WriteInt(settings.c_str(), "Options", "Screen Bit Depth", int(o.depth));
    Ini_WriteInt(settings.c_str(), "Options", "Background Detail Level", int(o.detail));
    ResetPlayTestState();
    // The statistics are the work folder's "Stats.dat", which start-up reads.
    OverrideStats(nullptr);
    ResetShipLookMemory();
    GetDemoRecorder().Reset();
    FileSystem_FailSavesNamed(o.failSave);
    if (o.randomInput)
        UseSilentOpener(m_work, m_environment);
}

GameSession::~GameSession()
{
    std::error_code ignored;
    if (m_game)
    {
        // In the game's order of its end: the game goes first (an editor it
        // closes may read the statistics), then what the exit saves.
        DeleteGameObject();
        SaveStats();
        SaveRoundSetInfoCache();
        CheatCodes::RemoveAll();
        GetScreenFrame().ReleaseDisplay();
        // The window textures it took belong to lists the game freed: a game
        // started again in this process takes its own.
        JWindow_ResetToolkit();
    }
    MainWindow_SetHooks({});
    if (m_window)
        Window_Destroy();
    GetKeyboardState().ClearAll(true);
    ResetPlayTestState();
    GetDemoRecorder().Reset();
    FileSystem_FailSavesNamed({});
    SettingsFile::SetFileName(m_previousSettings.c_str());
    Process_SetCurrentFolder(m_previousFolder.string().c_str());
    File_SetDataFolder(".");
    if (m_ownsWork)
        fs::remove_all(m_work, ignored);
}

bool GameSession::Start(const Options& o, std::ostream& err)
{
    if (!Process_SetCurrentFolder(m_work.string().c_str()))
    {
        err << "playtest: cannot enter the work folder \"" << m_work.string() << "\"\n";
        return false;
    }
    m_window = Window_Create(kMainWindowTitle, 800, 600);
    if (!m_window)
    {
        err << "playtest: no window\n";
        return false;
    }
    g_quitAsked = false;
    MainWindowHooks hooks;
    hooks.postClose = &NoteQuit;
    MainWindow_SetHooks(hooks);
    // As in the game: a termination asked for during the start-up ends the
    // process there, not once the start-up is done.
    Process_EndOnSignalsDuringStartUp();
    m_game = new CBrickGame(nullptr);
    // In front of the game, for the report's counts.
    GetBrickGameRecorder().Install();
    m_game->Startup(nullptr);
    Process_StopEndingOnSignals();
    SeedGenerators(o.seed);
    GetKeyboardState().ClearAll(true);
    GetMouseState().OnSystemMove(400, 300);
    return true;
}

bool GameSession::QuitAsked() const
{
    return g_quitAsked;
}

void GameSession::Tick()
{
    m_clock.AdvanceCounter(kCountsPerUpdate);
}
} // namespace Playtest
