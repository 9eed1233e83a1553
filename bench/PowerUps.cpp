// Power-ups at work in a round of play, on the generated data: one
// CPlayfield::Update (as the play driver runs it) with 300 bricks, 20
// stinger missiles searching for targets (dead ones replaced, so there are
// always 20) and 8 laser balls; limit 1 ms. The missiles search as they do
// in play: a new one at once, one without a target every 4th update. The
// same update with all 20 searching in it is printed beside. The world is
// the driver's "bricks" scene with 150 more bricks below its own; every
// 120 updates it is laid out again, so destroyed bricks and spent balls do
// not thin the work.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/app/CBrickGame.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayDriver.h"
#include "game/play/Playfield.h"
#include "game/powerups/CBallPlugInBallLaser.h"
#include "game/powerups/ShotStingerMissile.h"
#include "objects/ClassRegistry.h"

namespace
{
constexpr uint32_t kUpdatesPerScene = 120;
constexpr uint32_t kMissiles = 20;
constexpr uint32_t kExtraBalls = 7; // beside the served one
constexpr const char* kNormalBrick = "CBrickNormal";

std::unique_ptr<PlayDriverWorld> MakeWorld()
{
    const std::vector<std::string> args = {
        "--data",  PELLORIN_GAME_DATA_DIR,      "--scene",    "bricks", "--seed", "7",
        "--balls", std::to_string(kExtraBalls), "--autopilot"};
    return PlayDriverWorld::Create(args, std::cerr);
}

// Ten more rows of 15 under the driver's bricks, on its grid; the balls in
// flight move below them.
void AddBricksAndLasers(CPlayfield& field)
{
    PlayDriver_LayBrickRows(field, 10, 10);
    uint32_t i = 0;
    for (CSprite* s = field.GetList(kListBalls)->GetHead(); s; s = s->m_Next)
    {
        CBallAI* ball = GetBallOfSprite(s);
        if (!ball)
            continue;
        if (s->m_Velocity.x != 0.0f || s->m_Velocity.y != 0.0f)
        {
            s->SetPosition({60.0f + float(i++) * 75.0f, 505.0f});
            static_cast<CLayeredSprite*>(s)->ResetPreviousPosition();
        }
        ball->AddPlugIn(new CBallPlugInBallLaser());
    }
}

// Tops the missiles up to 20 (new ones leave the ship's line); all: every
// one lets go of its target and searches in the coming update.
void KeepMissiles(CPlayfield& field, bool allSearch)
{
    uint32_t count = 0;
    for (CSprite* s = field.GetList(kListShots)->GetHead(); s; s = s->m_Next)
        if (auto* missile = dynamic_cast<CShotStingerMissile*>(s->m_AI))
        {
            if (s->m_Flags & CSprite::SPRITE_DEAD)
                continue;
            ++count;
            if (allSearch)
            {
                missile->SetTarget(nullptr);
                missile->m_RetargetDelay = 0;
            }
        }
    for (; count < kMissiles; ++count)
    {
        auto* sprite = new CSprite();
        sprite->SetPosition({40.0f + float(count) * 28.0f, 540.0f});
        auto* missile = new CShotStingerMissile();
        missile->AttachToSprite(sprite);
    }
}

struct Scene
{
    std::unique_ptr<PlayDriverWorld> world;

    bool Start()
    {
        world = MakeWorld();
        if (!world || !ClassRegistry_Get().FindByName(kNormalBrick))
            return false;
        AddBricksAndLasers(world->Field());
        return true;
    }
    // Laid out again in place; a game that has ended (every ball and spare
    // lost) no longer runs the playfield, and is started afresh.
    bool LayOutAgain()
    {
        if (!BrickGame_IsPlaying())
        {
            world.reset();
            return Start();
        }
        CPlayfield& field = world->Field();
        field.ClearAllLists();
        PlayDriver_LayOutBricksScene(field, *BrickGame_GetControlSet(0), kExtraBalls);
        AddBricksAndLasers(field);
        return true;
    }
};

void RunUpdates(benchmark::State& state, bool allSearch)
{
    Scene scene;
    if (!scene.Start())
    {
        state.SkipWithError("no world or no normal brick");
        return;
    }
    uint32_t updates = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if ((++updates == kUpdatesPerScene || !BrickGame_IsPlaying()) && !scene.LayOutAgain())
        {
            state.SkipWithError("no world");
            break;
        }
        if (updates == kUpdatesPerScene)
            updates = 0;
        KeepMissiles(scene.world->Field(), allSearch);
        state.ResumeTiming();
        scene.world->Update();
    }
    if (scene.world)
    {
        CPlayfield& field = scene.world->Field();
        state.counters["bricks"] = double(field.GetList(kListBricks)->Count());
        state.counters["shots"] = double(field.GetList(kListShots)->Count());
    }
}

void BM_PowerUpsUpdate(benchmark::State& state)
{
    RunUpdates(state, false);
}
BENCHMARK(BM_PowerUpsUpdate);

void BM_PowerUpsUpdateAllSearching(benchmark::State& state)
{
    RunUpdates(state, true);
}
BENCHMARK(BM_PowerUpsUpdateAllSearching);

bool Register()
{
    Bench_AddTime("one playfield update, 300 bricks, 20 missiles, 8 laser balls", "BM_PowerUpsUpdate", 1.0);
    Bench_AddTime("the same, all 20 missiles searching in it", "BM_PowerUpsUpdateAllSearching");
    return true;
}
const bool s_registered = Register();
} // namespace
