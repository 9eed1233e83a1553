// The data set's "Ambient Reef" at detail 2, its creatures warmed up for
// 600 updates: one update of every creature (behaviours, sprite motion, the
// sea weeds' sub-steps, the smoke) and the drawing of the sea weeds and the
// smoke at 16 and 32 bits (limit 0.25 ms each).
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayDriver.h"
#include "game/play/Playfield.h"
#include "game/rounds/CSeaWeed.h"
#include "game/rounds/CSmokeGenerator.h"
#include "images/CFrame.h"

namespace
{
constexpr uint32_t kCreatureLists[] = {kListBackLayer, kListFrontLayer};

std::unique_ptr<PlayDriverWorld> StartReef(benchmark::State& state, int depth)
{
    const std::vector<std::string> args = {
        "--data",  PELLORIN_GAME_DATA_DIR, "--round-name", "Ambient Reef", "--detail", "2", "--seed", "4",
        "--depth", std::to_string(depth)};
    std::unique_ptr<PlayDriverWorld> run = PlayDriverWorld::Create(args, std::cerr);
    if (!run)
    {
        state.SkipWithError("no reef");
        return run;
    }
    for (int i = 0; i < 600; ++i)
        run->Update();
    return run;
}

void UpdateCreatures(CPlayfield& field)
{
    for (uint32_t list : kCreatureLists)
        for (CSprite* s = field.GetList(list)->GetHead(); s; s = s->m_Next)
            s->Update();
}

void BM_AmbientUpdate(benchmark::State& state)
{
    std::unique_ptr<PlayDriverWorld> run = StartReef(state, 16);
    if (!run)
        return;
    CPlayfield& field = run->Field();
    for (auto _ : state)
        UpdateCreatures(field);
}
BENCHMARK(BM_AmbientUpdate);

void BM_AmbientDraw(benchmark::State& state)
{
    const int depth = int(state.range(0));
    std::unique_ptr<PlayDriverWorld> run = StartReef(state, depth);
    if (!run)
        return;
    CPlayfield& field = run->Field();
    // The behaviours that draw after their sprite: the sea weeds and the smoke.
    std::vector<std::pair<CSprite*, CSpriteAI*>> drawn;
    for (uint32_t list : kCreatureLists)
        for (CSprite* s = field.GetList(list)->GetHead(); s; s = s->m_Next)
            for (CClassInfo* kind : {CSeaWeedAI::SGetClassInfo(), CSmokeGeneratorAI::SGetClassInfo()})
                if (CSpriteAI* ai = s->FindAIOfClass(kind))
                    drawn.emplace_back(s, ai);
    CFrame target;
    target.Create(800, 600, uint32_t(depth));
    target.Clear();
    for (auto _ : state)
        for (auto& [sprite, ai] : drawn)
            ai->AfterDraw(sprite, &target);
}
BENCHMARK(BM_AmbientDraw)->Arg(16)->Arg(32);

bool Register()
{
    Bench_AddTime("one update of the reef's creatures", "BM_AmbientUpdate", 0.25);
    Bench_AddTime("the reef's sea weeds and smoke drawn, 16-bit", "BM_AmbientDraw/16", 0.25);
    Bench_AddTime("the reef's sea weeds and smoke drawn, 32-bit", "BM_AmbientDraw/32", 0.25);
    return true;
}
const bool g_registered = Register();
} // namespace
