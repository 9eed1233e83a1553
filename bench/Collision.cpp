// Swept collision as the play code runs it each update: every ball swept
// against every brick of the wall. Beside it, the same sweeps with the
// integer broad phase left out, which is what the broad phase saves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/Polygon2D.h"
#include "foundation/SweepMove.h"
#include "foundation/SweepResult.h"

namespace
{

// Times one ball shape against a wall of one brick shape in three ways: full sweeps,
// vertex-by-vertex sweeps and plain overlap tests. Each benchmark builds its Scene before the
// timed loop and then only reads it, so every iteration repeats the same work. All three count one
// ball and brick pair as an item, which makes their item rates comparable at equal ball counts.
constexpr int kColumns = 20;
constexpr int kRows = 15; // 300 bricks
constexpr float kBrickWidth = 40.0f;
constexpr float kBrickHeight = 16.0f;

// One polygon serves for all bricks and one for all balls, with the positions kept apart.
// ballPositions and ballMoves run in parallel: index b must mean the same ball in both.
struct Scene
{
    Polygon2D brick;
    Polygon2D ball;
    std::vector<Vector2D> brickPositions;
    std::vector<Vector2D> ballPositions;
    std::vector<SweepMove> ballMoves;

    explicit Scene(int balls)
    {
        // The fifth point repeats the first to close the outline by hand; the ball leaves that to
        // CloseShape.
        const Vector2D box[] = {{0, 0}, {kBrickWidth, 0}, {kBrickWidth, kBrickHeight}, {0, kBrickHeight}, {0, 0}};
        brick.SetPoints(box, 5);
        // A twelve-sided ball of radius 6, its points clockwise on the screen.
        for (int i = 0; i < 12; ++i)
        {
            // Steps of 30 degrees: i = 3 gives about (0, 6), which is below the centre where y
            // grows downwards, hence clockwise.
            const float a = float(i) * 6.2831855f / 12.0f;
            ball.InsertPoint(6.0f * std::cos(a), 6.0f * std::sin(a), -1);
        }
        ball.CloseShape();
        // The pitch is 42 x 18, leaving gaps of 2 pixels: column 1 of row 1 stands at (42, 18).
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                brickPositions.push_back({float(c) * (kBrickWidth + 2), float(r) * (kBrickHeight + 2)});
        // A fixed seed, so that runs of the same build sweep the same balls.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0.0f, kColumns * (kBrickWidth + 2));
        std::uniform_real_distribution<float> y(0.0f, kRows * (kBrickHeight + 2));
        std::uniform_real_distribution<float> angle(0.0f, 6.2831855f);
        for (int i = 0; i < balls; ++i)
        {
            ballPositions.push_back({x(random), y(random)});
            const float a = angle(random);
            SweepMove move{};
            move.direction.SetFromVector(Vector2D{8.0f * std::cos(a), 8.0f * std::sin(a)});
            ballMoves.push_back(move);
        }
    }
};

void BM_SweepBallsAgainstWall(benchmark::State& state)
{
    const Scene scene(int(state.range(0)));
    int64_t contacts = 0;
    for (auto _ : state)
    {
        for (size_t b = 0; b < scene.ballPositions.size(); ++b)
        {
            // One result goes through all 300 bricks, so a later sweep meets what earlier ones
            // left in it; the next ball starts afresh.
            SweepResult result{};
            result.Reset();
            for (const Vector2D& at : scene.brickPositions)
                contacts += scene.ball.Collide(scene.ballPositions[b], scene.brick, at, scene.ballMoves[b], result);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scene.ballPositions.size() * scene.brickPositions.size()));
    // Averaged over the iterations, so the figure does not grow with the length of the run.
    state.counters["contacts"] = double(contacts) / double(state.iterations());
}
BENCHMARK(BM_SweepBallsAgainstWall)->Arg(16)->Arg(64)->Arg(256);

// The narrow phase alone: every leading ball vertex against every brick.
void BM_SweepWithoutBroadPhase(benchmark::State& state)
{
    const Scene scene(int(state.range(0)));
    const uint32_t vertices = scene.ball.GetVertexCount();
    for (auto _ : state)
    {
        for (size_t b = 0; b < scene.ballPositions.size(); ++b)
        {
            SweepResult result{};
            result.Reset();
            const Vector2D& p = scene.ballPositions[b];
            for (const Vector2D& at : scene.brickPositions)
                for (uint32_t v = 0; v < vertices; ++v)
                {
                    // Ball points are relative to its centre, so the ball's position is added to
                    // place the vertex on the wall.
                    const Vector2D& q = scene.ball.GetPoint(v);
                    scene.brick.CollideLine(at, Vector2D{p.x + q.x, p.y + q.y}, scene.ballMoves[b], result);
                }
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scene.ballPositions.size() * scene.brickPositions.size()));
}
BENCHMARK(BM_SweepWithoutBroadPhase)->Arg(16)->Arg(64);

void BM_IntersectsBallsAgainstWall(benchmark::State& state)
{
    const Scene scene(int(state.range(0)));
    for (auto _ : state)
        for (const Vector2D& p : scene.ballPositions)
            for (const Vector2D& at : scene.brickPositions)
                benchmark::DoNotOptimize(scene.ball.Intersects(p, scene.brick, at));
    state.SetItemsProcessed(state.iterations() * int64_t(scene.ballPositions.size() * scene.brickPositions.size()));
}
BENCHMARK(BM_IntersectsBallsAgainstWall)->Arg(64);

} // namespace
