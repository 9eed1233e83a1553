// The sprite engine as a round of play drives it, measured against a 60 Hz
// frame (16.7 ms): how many times one update's work fits into a frame.
//   - the ball pass: 100 balls swept against 300 bricks;
//   - a busy round: bricks, balls and effects updated, the ball pass, and
//     every list drawn into an 800 x 600 5-6-5 frame;
//   - without a target: pixel-exact shots against bricks at 16 and 32 bits,
//     and an update in which 500 of 1,000 effect sprites die.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/support/BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "foundation/Polygon2D.h"
#include "game/play/CAnimatedEffectAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/PolygonCollision.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/PixelFormat.h"

namespace
{
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr float kCellWidth = 39.5f;
constexpr float kCellHeight = 22.0f;
constexpr float kBallRadius = 9.0f;
constexpr float kBallSpeed = 325.0f / 60.0f;

void Prepare(uint32_t depth)
{
    static const bool once = (BuildPixelTables(), RegisterBlitTypes(), true);
    (void)once;
    SetScreenBitDepth(depth);
}

// A behaviour that only hands out a shared polygon.
class PolygonAI : public CSpriteAI
{
public:
    explicit PolygonAI(Polygon2D* polygon) : m_polygon(polygon) {}
    void Update(CSprite*, uint32_t) override {}
    void SyncWithDemoStream() override {}
    Polygon2D* GetCollisionPolygon(CSprite*) override { return m_polygon; }

private:
    Polygon2D* m_polygon;
};

// A brick: loops its animation every update.
class BrickAI : public PolygonAI
{
public:
    using PolygonAI::PolygonAI;
    void Update(CSprite* sprite, uint32_t) override
    {
        static_cast<CLayeredSprite*>(sprite)->GetLayer(0)->cursor.AdvanceLooping();
    }
};

// Frames of one colour with a transparent border, at a depth.
std::unique_ptr<CSequence> MakeSequence(uint32_t frames, uint32_t width, uint32_t height, uint32_t depth)
{
    auto sequence = std::make_unique<CSequence>();
    for (uint32_t f = 0; f < frames; ++f)
    {
        auto* frame = new CFrame();
        frame->Create(width, height, depth);
        const uint32_t bpp = frame->GetBytesPerPixel();
        for (uint32_t y = 1; y + 1 < height; ++y)
            for (uint32_t x = 1; x + 1 < width; ++x)
            {
                uint8_t* p = frame->GetBits() + (size_t(frame->GetPlane0RowOffsets()[y]) + x) * bpp;
                for (uint32_t b = 0; b < bpp; ++b)
                    p[b] = uint8_t(0x40 + 0x10 * f + b);
            }
        frame->SetOffset(int16_t(-int32_t(width / 2)), int16_t(-int32_t(height / 2)));
        sequence->AddFrame(frame, false, false);
    }
    return sequence;
}

void IgnoreContact(CSprite*, CSprite*, bool, SweepResult*) {}

// 300 bricks on the 39.5 x 22 grid (20 x 15 from the top left) and balls
// below them, each moving at the ball speed in a fixed-seed direction.
struct Round
{
    Polygon2D ballPolygon;
    Polygon2D brickPolygon;
    std::unique_ptr<CSequence> brickArt, ballArt, effectArt;
    CSpriteList bricks, balls, effects;
    std::vector<Vector2D> ballStarts, ballVelocities;

    Round(uint32_t ballCount, uint32_t depth)
    {
        for (int i = 0; i < 12; ++i)
        {
            const float a = float(i) * 6.2831855f / 12.0f;
            ballPolygon.InsertPoint(kBallRadius * std::cos(a), kBallRadius * std::sin(a), -1);
        }
        ballPolygon.CloseShape();
        const float hw = kCellWidth / 2.0f;
        const float hh = kCellHeight / 2.0f;
        for (const Vector2D& p : {Vector2D{-hw, -hh}, Vector2D{hw, -hh}, Vector2D{hw, hh}, Vector2D{-hw, hh}})
            brickPolygon.InsertPoint(p.x, p.y, -1);
        brickPolygon.CloseShape();
        brickArt = MakeSequence(4, 40, 22, depth);
        ballArt = MakeSequence(1, 18, 18, depth);
        effectArt = MakeSequence(8, 16, 16, depth);

        for (int row = 0; row < 15; ++row)
            for (int column = 0; column < 20; ++column)
            {
                auto* brick = new CLayeredSprite;
                brick->AddLayer(brickArt.get())->cursor.SetPhase(float(column) / 20.0f);
                brick->AddAI(new BrickAI(&brickPolygon));
                brick->SetPosition(
                    {20.0f + kCellWidth * (float(column) + 0.5f), 20.0f + kCellHeight * (float(row) + 0.5f)});
                brick->ResetPreviousPosition();
                bricks.Append(brick);
            }
        std::mt19937 random(37);
        std::uniform_real_distribution<float> x(30.0f, 790.0f);
        std::uniform_real_distribution<float> y(360.0f, 590.0f);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831855f);
        for (uint32_t i = 0; i < ballCount; ++i)
        {
            auto* ball = new CLayeredSprite;
            ball->AddLayer(ballArt.get());
            ball->AddAI(new PolygonAI(&ballPolygon));
            ball->m_Damping = 1.0f;
            const float a = angle(random);
            ballStarts.push_back({x(random), y(random)});
            ballVelocities.push_back({kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)});
            balls.Append(ball);
        }
        ResetBalls();
    }

    // Back to where they started, as if just updated from there; so every
    // iteration sweeps the same motions.
    void ResetBalls()
    {
        size_t i = 0;
        for (CSprite* s = balls.GetHead(); s; s = s->m_Next, ++i)
        {
            s->SetPreviousPosition(ballStarts[i]);
            s->SetPosition({ballStarts[i].x + ballVelocities[i].x, ballStarts[i].y + ballVelocities[i].y});
            s->m_Velocity = ballVelocities[i];
        }
    }

    void AddEffect(uint32_t index)
    {
        auto* effect = new CSprite;
        effect->SetSequence(effectArt.get());
        effect->AddAI(new CAnimatedEffectAI(0.5f));
        effect->m_FramePosition = float(index % 16) * 0.5f;
        effect->SetPosition({float(20 + (index * 37) % 760), float(20 + (index * 53) % 560)});
        effect->m_Damping = 1.0f;
        effects.Append(effect);
    }
};

// Balls that hit bricks this update: the share of contacts in the pass.
void BM_BallPass(benchmark::State& state)
{
    Prepare(16);
    Round round(100, 16);
    for (auto _ : state)
    {
        round.ResetBalls();
        AutoCollideSpriteList(&round.bricks, &IgnoreContact, &round.balls);
    }
}
BENCHMARK(BM_BallPass);

void BM_BusyRound(benchmark::State& state)
{
    Prepare(16);
    Round round(8, 16);
    for (uint32_t i = 0; i < 200; ++i)
        round.AddEffect(i);
    CFrame screen;
    screen.Create(800, 600, 16);
    uint32_t spawned = 200;
    for (auto _ : state)
    {
        round.bricks.UpdateAll();
        round.balls.UpdateAll();
        round.effects.UpdateAll();
        // Effects that ended come back, as the playfield keeps making them.
        for (uint32_t n = round.effects.Count(); n < 200; ++n)
            round.AddEffect(spawned++);
        AutoCollideSpriteList(&round.bricks, &IgnoreContact, &round.balls);
        round.bricks.DrawAll(&screen);
        round.balls.DrawAll(&screen);
        round.effects.DrawAll(&screen);
        round.ResetBalls();
    }
}
BENCHMARK(BM_BusyRound);

// 20 shots against 300 bricks, pixel-exact, at a screen depth.
void BM_ShotsAgainstBricks(benchmark::State& state)
{
    const uint32_t depth = uint32_t(state.range(0));
    Prepare(depth);
    Round round(0, depth);
    auto shotArt = MakeSequence(1, 6, 12, depth);
    CSpriteList shots;
    for (int i = 0; i < 20; ++i)
    {
        auto* shot = new CSprite;
        shot->SetSequence(shotArt.get());
        // Half of them inside the wall, half below it.
        shot->SetPosition({40.0f + 37.0f * float(i), i % 2 ? 300.0f : 400.0f});
        shots.Append(shot);
    }
    int64_t hits = 0;
    for (auto _ : state)
        hits += CollideSpriteLists(&shots, nullptr, nullptr, &round.bricks, nullptr, nullptr);
    benchmark::DoNotOptimize(hits);
    SetScreenBitDepth(16);
}
BENCHMARK(BM_ShotsAgainstBricks)->Arg(16)->Arg(32);

// 1,000 effect sprites, of which the 500 on their last frame die and are
// deleted in the same update.
void BM_EffectsHalfDie(benchmark::State& state)
{
    Prepare(16);
    Round round(0, 16);
    for (auto _ : state)
    {
        state.PauseTiming();
        round.effects.DeleteAll();
        for (uint32_t i = 0; i < 1000; ++i)
        {
            round.AddEffect(i);
            round.effects.GetTail()->m_FramePosition = (i % 2) ? 7.5f : 0.0f;
        }
        state.ResumeTiming();
        round.effects.UpdateAll();
    }
}
BENCHMARK(BM_EffectsHalfDie);

bool Register()
{
    Bench_AddBudgetRatio("ball pass, 100 balls x 300 bricks (60 Hz frames per update)", "BM_BallPass", kFrameMs, 16.0);
    Bench_AddBudgetRatio("busy round updated and drawn (60 Hz frames per update)", "BM_BusyRound", kFrameMs, 8.0);
    Bench_AddBudgetRatio("20 shots x 300 bricks, pixel tests, 16-bit", "BM_ShotsAgainstBricks/16", kFrameMs);
    Bench_AddBudgetRatio("20 shots x 300 bricks, pixel tests, 32-bit", "BM_ShotsAgainstBricks/32", kFrameMs);
    Bench_AddBudgetRatio("1,000 effects, half die in one update", "BM_EffectsHalfDie", kFrameMs);
    return true;
}
const bool s_registered = Register();
} // namespace
