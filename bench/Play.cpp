// A round of play as the play driver runs it, on the generated data: one
// CPlayfield::Update with 8 balls in flight (limit 1 ms), one Draw at 16 and
// at 32 bits (limit 2 ms), and the update with 100 balls (printed). The
// scene is "bricks" where the normal brick type exists, else "ballbox".
// Each world runs 600 updates and is then laid out again, so balls lost
// over time do not thin the work.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "tools/playtest/PlayDriver.h"
#include "objects/ClassRegistry.h"

namespace
{
constexpr uint32_t kUpdatesPerWorld = 600;

std::string Scene()
{
    return ClassRegistry_Get().FindByName("CBrickNormal") ? "bricks" : "ballbox";
}

std::unique_ptr<PlayDriverWorld> MakeWorld(uint32_t balls, uint32_t depth)
{
    const std::vector<std::string> args = {
        "--data",  PELLORIN_GAME_DATA_DIR, "--scene",    Scene(), "--seed", "7", "--balls", std::to_string(balls),
        "--depth", std::to_string(depth),  "--autopilot"};
    return PlayDriverWorld::Create(args, std::cerr);
}

void RunUpdates(benchmark::State& state, uint32_t balls)
{
    std::unique_ptr<PlayDriverWorld> world = MakeWorld(balls, 16);
    uint32_t updates = 0;
    for (auto _ : state)
    {
        if (++updates == kUpdatesPerWorld)
        {
            state.PauseTiming();
            world.reset();
            world = MakeWorld(balls, 16);
            updates = 0;
            state.ResumeTiming();
        }
        if (!world)
        {
            state.SkipWithError("no world");
            break;
        }
        world->Update();
    }
}

void BM_PlayUpdate(benchmark::State& state)
{
    RunUpdates(state, 7); // the served ball and 7 more
}
BENCHMARK(BM_PlayUpdate);

void BM_PlayUpdate100Balls(benchmark::State& state)
{
    RunUpdates(state, 99);
}
BENCHMARK(BM_PlayUpdate100Balls);

void BM_PlayDraw(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> world = MakeWorld(7, uint32_t(state.range(0)));
    if (!world)
    {
        state.SkipWithError("no world");
        return;
    }
    for (int i = 0; i < 30; ++i)
        world->Update();
    for (auto _ : state)
        benchmark::DoNotOptimize(&world->Draw());
}
BENCHMARK(BM_PlayDraw)->Arg(16)->Arg(32);

bool Register()
{
    Bench_AddTime("one playfield update, 8 balls", "BM_PlayUpdate", 1.0);
    Bench_AddTime("one playfield draw, 8 balls, 16-bit", "BM_PlayDraw/16", 2.0);
    Bench_AddTime("one playfield draw, 8 balls, 32-bit", "BM_PlayDraw/32", 2.0);
    Bench_AddTime("one playfield update, 100 balls", "BM_PlayUpdate100Balls");
    return true;
}
const bool s_registered = Register();
} // namespace
