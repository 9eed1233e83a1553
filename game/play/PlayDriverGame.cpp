// The play driver's runs of the whole game object: headless, in a folder of
// its own with the data linked in, on a clock that moves exactly one
// sixtieth of a second per update.
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "foundation/Ini.h"
#include "foundation/R250Random.h"
#include "foundation/SettingsFile.h"
#include "game/play/CBrickGame.h"
#include "game/play/PlayDriver.h"
#include "images/CDirtyRectFrame.h"
#include "images/CTGAFileIO.h"
#include "platform/Events.h"
#include "platform/FakeClock.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/GameBase.h"
#include "shell/ScreenFrame.h"
#include "shell/StartGame.h"

namespace fs = std::filesystem;

namespace
{
constexpr uint64_t kCountsPerSecond = 600000; // a sixtieth is exactly 10000 counts

} // namespace

// The folder, the settings, the clock, the window and the started game.
struct PlayDriverGame::Impl
{
    PlayDriverGameOptions o;
    fs::path previous;
    fs::path folder;
    // Declared before clockSource, which holds its address, so the clock is destroyed after the
    // source that points to it.
    FakeClock clock{0, kCountsPerSecond};
    ScopedClockSource clockSource{&clock};
    CBrickGame* game = nullptr;

    // Also cleans up after a Create that gave up halfway: each part is undone only if it was
    // reached. The body runs before the members are destroyed, so the game still has the fake
    // clock while it is deleted.
    ~Impl()
    {
        if (game)
        {
            DeleteGameObject();
            GetScreenFrame().ReleaseDisplay();
            Window_Destroy();
        }
        std::error_code error;
        // The game's folder is left before it is removed, so the process does not stay in a folder
        // that is gone.
        if (!previous.empty())
            Process_SetCurrentFolder(previous.string().c_str());
        // remove_all deletes the "Data" link itself and does not follow it, so the real data
        // folder keeps its files.
        if (!folder.empty())
            fs::remove_all(folder, error);
    }
};

PlayDriverGame::PlayDriverGame() : m_impl(std::make_unique<Impl>()) {}

PlayDriverGame::~PlayDriverGame() = default;

// Every early return destroys run, and with it whatever the folder, window and game steps had set
// up by then.
std::unique_ptr<PlayDriverGame> PlayDriverGame::Create(const std::vector<std::string>& args, std::ostream& err)
{
    std::unique_ptr<PlayDriverGame> run(new PlayDriverGame);
    Impl& impl = *run->m_impl;
    PlayDriverGameOptions& o = impl.o;
    if (!PlayDriver_ParseGameOptions(args, &o, err))
        return nullptr;
    std::error_code error;
    // Made absolute because the current folder changes below, and a relative link target would be
    // looked up from the link's own folder.
    const fs::path data = fs::absolute(o.data, error);
    if (error || !fs::is_directory(data))
    {
        err << "playtest: no data folder \"" << o.data << "\"\n";
        return nullptr;
    }
    // Set before the window and the game are created, so that SDL picks its dummy drivers and
    // needs no display or sound device.
    Process_SetEnvironmentVariable("SDL_VIDEODRIVER", "dummy");
    Process_SetEnvironmentVariable("SDL_AUDIODRIVER", "dummy");
    Process_SetEnvironmentVariable("PELLORIN_HEADLESS", "1");

    // The game's folder: its settings, the data linked in.
    impl.previous = fs::current_path();
    impl.folder = fs::temp_directory_path() / ("playtest-game-" + std::to_string(std::random_device()()));
    fs::remove_all(impl.folder, error);
    // Testing error after the link is enough: a folder that could not be made makes the link fail
    // too.
    fs::create_directories(impl.folder, error);
    fs::create_directory_symlink(data, impl.folder / "Data", error);
    if (error || !Process_SetCurrentFolder(impl.folder.string().c_str()))
    {
        err << "playtest: cannot make the game's folder \"" << impl.folder.string() << "\"\n";
        return nullptr;
    }
    const std::string settings = (impl.folder / "Pellorin Umbervaults.CFG").string();
    // Written before the game object exists, so that its start-up finds them.
    Ini_WriteInt(settings.c_str(), "Options", "Screen Bit Depth", int(o.depth));
    Ini_WriteInt(settings.c_str(), "Options", "Background Detail Level", int(o.detail));
    if (!Window_Create("Pellorin Umbervaults", 800, 600))
    {
        err << "playtest: no window\n";
        return nullptr;
    }
    impl.game = new CBrickGame(nullptr);
    impl.game->Startup(nullptr);
    // Seeded after Startup, so random numbers drawn during start-up do not shift the sequence the
    // menu gets.
    R250Random::GetShared().SeedFromTick(o.seed);
    impl.game->EnterMainMenu(true);
    return run;
}

CBrickGame& PlayDriverGame::Game()
{
    return *m_impl->game;
}

// The clock moves first, so the update and the draw both see the step's end time. Sixty steps add
// 60 x 10000 = 600000 counts, one second with no rounding drift.
void PlayDriverGame::Step()
{
    m_impl->clock.AdvanceCounter(kCountsPerSecond / 60);
    m_impl->game->UpdateFrame(1.0f / 60.0f);
    m_impl->game->DrawFrame();
}

// Returns 2 when the game could not be set up. A frame that cannot be written is only reported,
// and the run goes on to return 0.
int PlayDriver_RunMenu(const std::vector<std::string>& args, std::ostream& err)
{
    std::unique_ptr<PlayDriverGame> run = PlayDriverGame::Create(args, err);
    if (!run)
        return 2;
    const PlayDriverGameOptions& o = run->m_impl->o;
    // Updates count from 1, so the default dumpUpdate of 0 matches none and no frame is written.
    for (uint32_t update = 1; update <= o.updates; ++update)
    {
        run->Step();
        CTGAFileIO writer;
        if (update == o.dumpUpdate && !writer.WriteFrame(run->Game().GetDrawFrame(), o.dumpFile.c_str(), 32))
            err << "playtest: cannot write the frame \"" << o.dumpFile << "\"\n";
    }
    return 0;
}
