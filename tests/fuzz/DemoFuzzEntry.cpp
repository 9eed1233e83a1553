#include "tests/fuzz/DemoFuzzEntry.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "game/app/CBrickGame.h"
#include "tools/playtest/PlayDriver.h"
#include "sound/CDemoRecorder.h"
#include "sound/MusicStream.h"
#include "tests/support/ReportCapture.h"

namespace
{
std::unique_ptr<PlayDriverWorld>& World()
{
    static auto* world = new std::unique_ptr<PlayDriverWorld>;
    return *world;
}

// Where the "@" key looks for its demo: the player's folder (the world's
// current one).
std::string DemoPath()
{
    std::string path;
    File_MakeDiskPath("Demo.Demo", kFileNameAsIs, path);
    return path;
}
} // namespace

bool DemoFuzz_OpenWorld()
{
    if (World())
        return true;
    // The program starts without a music stream, whose file list is filled
    // once, when it is made: one an earlier reader made (a background's song
    // in another folder) would keep its list, and the game's own songs would
    // be missing.
    if (MusicStream_Exists())
        MusicStream::Shutdown();
    ReportCapture capture;
    capture.Run([] {
        // A clip's report opens the game's box, which a player answers before
        // the next clip; left open it would keep the next "@" from playing.
        World() = PlayDriverWorld::Create({"--data", PELLORIN_GAME_DATA_DIR, "--menu", "--answer-boxes"}, std::cerr);
        // The main menu opens in the first update.
        if (World())
            World()->Update();
    });
    for (const CapturedReport& report : capture.Reports())
        std::cerr << "demo fuzz: the game did not start: " << report.title << ": " << report.text << "\n";
    if (World() && !capture.Reports().empty())
        World().reset();
    return World() != nullptr;
}

void DemoFuzz_CloseWorld()
{
    ReportCapture capture;
    capture.Run([] { World().reset(); });
}

DemoFuzzOutcome DemoFuzz_Play(const uint8_t* data, size_t size)
{
    DemoFuzzOutcome outcome;
    if (!DemoFuzz_OpenWorld())
        return outcome;
    outcome.started = true;
    PlayDriverWorld& world = *World();
    std::ofstream(DemoPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    ReportCapture capture;
    CDemoRecorder& recorder = GetDemoRecorder();
    outcome.exited = capture
                         .Run([&] {
                             world.Game().OnCharacterTyped('@');
                             while (recorder.IsPlayingBack() && outcome.updates < kDemoFuzzMaxFrames)
                             {
                                 world.Update();
                                 ++outcome.updates;
                             }
                             outcome.idle = !recorder.IsPlayingBack();
                             // A long clip is cut short as a key would: the next
                             // input starts from the main menu.
                             if (!outcome.idle)
                                 recorder.StopPlayback();
                             // A report's box opens at the next update and is
                             // answered at the one after.
                             for (int update = 0; update < 3; ++update)
                                 world.Update();
                         })
                         .has_value();
    outcome.reports = capture.Reports().size();
    outcome.mainMenu = world.Game().GameStateRef() == BrickGameState::MainMenu;
    return outcome;
}

int DemoFuzz_Run(const uint8_t* data, size_t size)
{
    // Larger inputs reach nothing new and only slow the search.
    if (size > (1u << 20))
        return 0;
    // The game ends before the engine's statics do.
    static const bool closedAtExit = DemoFuzz_OpenWorld() && std::atexit(DemoFuzz_CloseWorld) == 0;
    (void)closedAtExit;
    const DemoFuzzOutcome outcome = DemoFuzz_Play(data, size);
    if (!outcome.started || outcome.exited || outcome.reports > 1 || !outcome.mainMenu)
        std::abort();
    return 0;
}
