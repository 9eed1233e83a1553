// The level editor places the edited round again on every move of a brick:
// PlaceForEditor of a 300-brick round (its bricks put back on new sprites,
// the theme applied without bricks or creatures).
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchRound.h"
#include "game/play/CSpriteList.h"

namespace
{
void BM_PlaceRoundForEditor(benchmark::State& state)
{
    BenchRound round;
    for (auto _ : state)
        round.layout.PlaceForEditor(false);
    benchmark::DoNotOptimize(round.field.GetList(kListBricks)->Count());
}
BENCHMARK(BM_PlaceRoundForEditor);

bool Register()
{
    Bench_AddTime("a 300-brick round placed for the editor", "BM_PlaceRoundForEditor", 1.0);
    return true;
}
const bool s_registered = Register();
} // namespace
