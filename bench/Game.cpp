// The whole game object in a typical play frame, on the generated data: the
// play background, the driver's 150 bricks, 8 balls, about 200 particles and
// the score board; one UpdateFrame and one DrawFrame per iteration at 16 and
// 32 bits (limit 2 ms). Every 120 frames the scene is laid out again, so
// lost balls and spent particles do not thin the work. Beside it, the same
// frame while the demo recorder records it (the recording restarted with the
// scene, so the stream does not grow without end), and a frame of the
// attract mode while the data set's commercial plays back (restarted when it
// ends), and a frame of the main menu over its backdrop while the pointer
// moves over its buttons. The play frames close the menu before the new game,
// as the menu does, so that the playfield updates. Last, an idle update (no
// input) of the main menu once it stands still, and one of the statistics
// window a game's end opens over the round and its score board (the board's
// blinking line and the advertisement wipe go on under it), and the ratio of
// the two as a figure: the wipe's steps are drawn (each only the strips
// that moved) where the still menu draws nothing, so it has no target.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "game/frontend/MainMenu.h"
#include "game/app/CBrickGame.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "tools/playtest/PlayDriver.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "sound/CDemoRecorder.h"
#include "ui/CScreenWindow.h"

namespace
{
constexpr uint32_t kFramesPerScene = 120;

void LayOutPlayScene(CBrickGame& game)
{
    CPlayfield& field = *game.GetOwnPlayfield();
    field.ClearAllLists();
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    field.SetBackground(backgrounds.GetAt(backgrounds.FindOrReportMissing("Play", 0)));
    PlayDriver_LayOutBricksScene(field, *BrickGame_GetControlSet(0), 7);
    PGenArray& generators = GetParticleGeneratorList();
    CParticleGeneratorInfo* chips = generators.GetAt(generators.FindOrReportMissing("Particles/Brick Break", 0));
    for (int burst = 0; burst < 25; ++burst) // 8 particles each
    {
        const Vector2D origin{60.0f + float(burst % 5) * 110.0f, 320.0f + float(burst / 5) * 40.0f};
        field.SpawnSparks(&origin, 1, 20.0f, 20.0f, 0.0f, chips, nullptr, nullptr);
    }
    BrickGame_InvalidateScreen();
}

std::unique_ptr<PlayDriverWorld> StartWorld(benchmark::State& state)
{
    const std::vector<std::string> args = {
        "--data", PELLORIN_GAME_DATA_DIR, "--depth", std::to_string(state.range(0)), "--seed", "7", "--menu"};
    std::unique_ptr<PlayDriverWorld> run = PlayDriverWorld::Create(args, std::cerr);
    if (!run)
        state.SkipWithError("no game");
    return run;
}

// As Play Game ends in a new game: the menu closed first, else it holds the
// playfield still.
void StartPlay(CBrickGame& game)
{
    CloseMainMenu();
    game.StartNewGame(1, 0);
    LayOutPlayScene(game);
}

void BM_GameFrame(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = StartWorld(state);
    if (!run)
        return;
    StartPlay(run->Game());
    uint32_t frames = 0;
    for (auto _ : state)
    {
        if (++frames == kFramesPerScene)
        {
            state.PauseTiming();
            LayOutPlayScene(run->Game());
            frames = 0;
            state.ResumeTiming();
        }
        run->Update();
    }
}
BENCHMARK(BM_GameFrame)->Arg(16)->Arg(32);

void BM_GameFrameRecorded(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = StartWorld(state);
    if (!run)
        return;
    CBrickGame& game = run->Game();
    StartPlay(game);
    CDemoRecorder& recorder = GetDemoRecorder();
    recorder.StartRecording();
    uint32_t frames = 0;
    for (auto _ : state)
    {
        if (++frames == kFramesPerScene)
        {
            state.PauseTiming();
            recorder.StopRecording();
            LayOutPlayScene(game);
            recorder.StartRecording();
            frames = 0;
            state.ResumeTiming();
        }
        run->Update();
    }
    recorder.StopRecording();
}
BENCHMARK(BM_GameFrameRecorded)->Arg(16)->Arg(32);

void BM_CommercialFrame(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = StartWorld(state);
    if (!run)
        return;
    CBrickGame& game = run->Game();
    for (auto _ : state)
    {
        if (!GetDemoRecorder().IsPlayingBack())
        {
            state.PauseTiming();
            game.HandleGameKey('#');
            state.ResumeTiming();
            if (!GetDemoRecorder().IsPlayingBack())
            {
                state.SkipWithError("the commercial does not play");
                return;
            }
        }
        run->Update();
    }
}
BENCHMARK(BM_CommercialFrame)->Arg(16)->Arg(32);

// The pointer goes down and up a line through the buttons' centres, 2 pixels
// an update: it stays on each button long enough to switch the backdrop's
// pattern, as a player's pointer does.
void BM_MainMenuFrame(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = StartWorld(state);
    if (!run)
        return;
    CMainMenuWindow* menu = GetMainMenu();
    if (!menu)
    {
        state.SkipWithError("no main menu");
        return;
    }
    const FrameRect& first = menu->GetPlayGameButton()->GetScreenRect();
    const FrameRect& last = menu->GetExitButton()->GetScreenRect();
    const int32_t x = (first.left + first.right) / 2;
    const int32_t top = first.top + 2;
    const int32_t span = last.bottom - 2 - top;
    CPlayfield& field = run->Field();
    const uint32_t firstPattern = field.GetRoundListIndex();
    bool switched = false;
    int32_t step = 0;
    for (auto _ : state)
    {
        const int32_t offset = step % (2 * span);
        // The event is in window pixels; the window need not be 800 x 600.
        int windowX = x;
        int windowY = top + (offset < span ? offset : 2 * span - offset);
        Display_GetViewport().FrameToWindow(windowX, windowY);
        Events_InjectMouseMove(windowX, windowY);
        step += 2;
        run->Update();
        switched = switched || field.GetRoundListIndex() != firstPattern;
    }
    if (GetMainMenu() != menu)
        state.SkipWithError("the menu closed");
    else if (!switched && step > 200)
        state.SkipWithError("the pointer switched no brick pattern: it never reached the buttons");
}
BENCHMARK(BM_MainMenuFrame)->Arg(16)->Arg(32);

// Idle: no input, and the picture stands (or only the board blinks under
// the statistics window). As in a window with the focus: draws are presented.
// Past one advertisement change first (every 10 s), so that what its first
// drawing loads is loaded.
void RunIdle(benchmark::State& state, PlayDriverWorld& run)
{
    run.Game().SetForeground(true);
    for (int update = 0; update < 700; ++update)
        run.Update();
    const CBrickGame& game = run.Game();
    const uint64_t drawn = game.GetFramesDrawn();
    const uint64_t areas = game.GetAreaDraws();
    for (auto _ : state)
        run.Update();
    // The share of updates that drew, and that drew only the changed area.
    const double updates = double(state.iterations());
    state.counters["drawn"] = double(game.GetFramesDrawn() - drawn) / updates;
    state.counters["area_only"] = double(game.GetAreaDraws() - areas) / updates;
}

void BM_MainMenuIdle(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = StartWorld(state);
    if (!run)
        return;
    // Past the fade-in and the backdrop's laying out.
    run->Game().SetForeground(true);
    for (int update = 0; update < 1200 && run->Game().GetSkippedDraws() == 0; ++update)
        run->Update();
    if (run->Game().GetSkippedDraws() == 0)
    {
        state.SkipWithError("the idle main menu never stood still");
        return;
    }
    RunIdle(state, *run);
}
BENCHMARK(BM_MainMenuIdle)->Arg(16)->Arg(32);

bool StatisticsShown()
{
    CScreenWindow* screen = GetScreenWindowInstance();
    return screen && screen->GetFirstChild() &&
           std::string(Ui_TraceTitle(*screen->GetFirstChild()).CStr()) == "Statistics";
}

void BM_StatisticsWindowIdle(benchmark::State& state)
{
    // Every ball served and lost (the pointer never moves the ship).
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "bench-game-lose.txt";
    {
        std::ofstream out(script);
        for (int update = 100; update <= 3000; update += 100)
            out << update << " shoot\n";
    }
    const std::vector<std::string> args = {"--data",     PELLORIN_GAME_DATA_DIR,
                                           "--depth",    std::to_string(state.range(0)),
                                           "--seed",     "1",
                                           "--roundset", "Pellorin Umbervaults Standard",
                                           "--round",    "0",
                                           "--script",   script.string()};
    std::unique_ptr<PlayDriverWorld> run = PlayDriverWorld::Create(args, std::cerr);
    std::filesystem::remove(script);
    if (!run)
    {
        state.SkipWithError("no game");
        return;
    }
    for (int update = 0; update < 6000 && !StatisticsShown(); ++update)
        run->Update();
    if (!StatisticsShown())
    {
        state.SkipWithError("the game did not end with its statistics");
        return;
    }
    RunIdle(state, *run);
}
BENCHMARK(BM_StatisticsWindowIdle)->Arg(16)->Arg(32);

bool Register()
{
    Bench_AddTime("one game frame (update and draw), 150 bricks, 8 balls, 16-bit", "BM_GameFrame/16", 2.0);
    Bench_AddTime("one game frame (update and draw), 150 bricks, 8 balls, 32-bit", "BM_GameFrame/32", 2.0);
    Bench_AddTime("the same frame while the demo recorder records, 16-bit", "BM_GameFrameRecorded/16", 2.0);
    Bench_AddTime("the same frame while the demo recorder records, 32-bit", "BM_GameFrameRecorded/32", 2.0);
    Bench_AddTime("a frame of the commercial played back, 16-bit", "BM_CommercialFrame/16", 2.0);
    Bench_AddTime("a frame of the commercial played back, 32-bit", "BM_CommercialFrame/32", 2.0);
    Bench_AddTime("a main-menu frame, the pointer moving over the buttons, 16-bit", "BM_MainMenuFrame/16", 2.0);
    Bench_AddTime("a main-menu frame, the pointer moving over the buttons, 32-bit", "BM_MainMenuFrame/32", 2.0);
    Bench_AddTime("an idle update of the still main menu, 16-bit", "BM_MainMenuIdle/16");
    Bench_AddTime("an idle update of the still main menu, 32-bit", "BM_MainMenuIdle/32");
    Bench_AddTime("an idle update of the statistics window after a game's end, 16-bit", "BM_StatisticsWindowIdle/16");
    Bench_AddTime("an idle update of the statistics window after a game's end, 32-bit", "BM_StatisticsWindowIdle/32");
    Bench_AddRatio("idle updates, the main menu's time / the statistics window's, 16-bit", "BM_StatisticsWindowIdle/16",
                   "BM_MainMenuIdle/16");
    Bench_AddRatio("idle updates, the main menu's time / the statistics window's, 32-bit", "BM_StatisticsWindowIdle/32",
                   "BM_MainMenuIdle/32");
    return true;
}
const bool g_registered = Register();
} // namespace
