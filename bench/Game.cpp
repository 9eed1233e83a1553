// The whole game object in a typical play frame, on the generated data: the
// play background, the driver's 150 bricks, 8 balls, about 200 particles and
// the score board; one UpdateFrame and one DrawFrame per iteration at 16 and
// 32 bits (limit 2 ms). Every 120 frames the scene is laid out again, so
// lost balls and spent particles do not thin the work. Beside it, the same
// frame while the demo recorder records it (the recording restarted with the
// scene, so the stream does not grow without end), and a frame of the
// attract mode while the data set's commercial plays back (restarted when it
// ends).
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "game/play/CBrickGame.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/PlayDriver.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "sound/CDemoRecorder.h"

namespace
{
constexpr uint32_t kFramesPerScene = 120;

void LayOutPlayScene(CBrickGame& game)
{
    CPlayfield& field = *game.GetOwnPlayfield();
    field.ClearAllLists();
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    field.SetBackground(backgrounds.GetAt(backgrounds.FindOrReportMissing("Play", 0)));
    PlayDriver_LayOutBricksScene(field, *CBrickGame::GetControlSet(0), 7);
    PGenArray& generators = GetParticleGeneratorList();
    CParticleGeneratorInfo* chips = generators.GetAt(generators.FindOrReportMissing("Particles/Brick Break", 0));
    for (int burst = 0; burst < 25; ++burst) // 8 particles each
    {
        const Vector2D origin{60.0f + float(burst % 5) * 110.0f, 320.0f + float(burst / 5) * 40.0f};
        field.SpawnSparks(&origin, 1, 20.0f, 20.0f, 0.0f, chips, nullptr, nullptr);
    }
    CBrickGame::InvalidateScreen();
}

void BM_GameFrame(benchmark::State& state)
{
    const std::vector<std::string> args = {"--data", PELLORIN_GAME_DATA_DIR, "--depth",
                                           std::to_string(state.range(0)), "--seed", "7", "--menu"};
    std::unique_ptr<PlayDriverWorld> run = PlayDriverWorld::Create(args, std::cerr);
    if (!run)
    {
        state.SkipWithError("no game");
        return;
    }
    CBrickGame& game = run->Game();
    game.StartNewGame(1, 0);
    LayOutPlayScene(game);
    uint32_t frames = 0;
    for (auto _ : state)
    {
        if (++frames == kFramesPerScene)
        {
            state.PauseTiming();
            LayOutPlayScene(game);
            frames = 0;
            state.ResumeTiming();
        }
        run->Update();
    }
}
BENCHMARK(BM_GameFrame)->Arg(16)->Arg(32);

std::unique_ptr<PlayDriverWorld> StartWorld(benchmark::State& state)
{
    const std::vector<std::string> args = {"--data", PELLORIN_GAME_DATA_DIR, "--depth",
                                           std::to_string(state.range(0)), "--seed", "7", "--menu"};
    std::unique_ptr<PlayDriverWorld> run = PlayDriverWorld::Create(args, std::cerr);
    if (!run)
        state.SkipWithError("no game");
    return run;
}

void BM_GameFrameRecorded(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = StartWorld(state);
    if (!run)
        return;
    CBrickGame& game = run->Game();
    game.StartNewGame(1, 0);
    LayOutPlayScene(game);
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

bool Register()
{
    Bench_AddTime("one game frame (update and draw), 150 bricks, 8 balls, 16-bit", "BM_GameFrame/16", 2.0);
    Bench_AddTime("one game frame (update and draw), 150 bricks, 8 balls, 32-bit", "BM_GameFrame/32", 2.0);
    Bench_AddTime("the same frame while the demo recorder records, 16-bit", "BM_GameFrameRecorded/16", 2.0);
    Bench_AddTime("the same frame while the demo recorder records, 32-bit", "BM_GameFrameRecorded/32", 2.0);
    Bench_AddTime("a frame of the commercial played back, 16-bit", "BM_CommercialFrame/16", 2.0);
    Bench_AddTime("a frame of the commercial played back, 32-bit", "BM_CommercialFrame/32", 2.0);
    return true;
}
const bool g_registered = Register();
} // namespace
