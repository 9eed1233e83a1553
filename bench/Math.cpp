// Table trigonometry and square root beside the C library, and the R250
// generator beside the standard Mersenne twister.
#include "foundation/Math.h"
#include "foundation/R250Random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace
{

// The unary and binary benchmarks walk one table of 1024 angles in each pass, and the library
// functions are wrapped to the same signatures, so both sides run the same loop. The two
// generators draw one number a pass instead.
constexpr int kCount = 1024;

// Angles spread over a few turns either side of zero, as game code passes them.
const float* Angles()
{
    static float angles[kCount];
    // From -512 * 0.0213 = -10.91 to 511 * 0.0213 = 10.88 radians, about 1.7 turns each way, with
    // exactly 0 at i = 512.
    for (int i = 0; i < kCount; ++i)
        angles[i] = static_cast<float>(i - kCount / 2) * 0.0213f;
    return angles;
}

float StdSin(float angle)
{
    return std::sin(angle);
}
float StdAtan2(float y, float x)
{
    return std::atan2(y, x);
}
// Squaring keeps negative angles out of the root; StdSqrtOfSquare squares too, so both carry the
// same extra cost.
float FastSqrtOfSquare(float v)
{
    return Math_FastSqrt(v * v);
}
float StdSqrtOfSquare(float v)
{
    return std::sqrt(v * v);
}

template <float (*Fn)(float)>
void BM_Unary(benchmark::State& state)
{
    const float* a = Angles();
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(Fn(a[i]));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK_TEMPLATE(BM_Unary, Math_FastSin);
BENCHMARK_TEMPLATE(BM_Unary, StdSin);
BENCHMARK_TEMPLATE(BM_Unary, FastSqrtOfSquare);
BENCHMARK_TEMPLATE(BM_Unary, StdSqrtOfSquare);

template <float (*Fn)(float, float)>
void BM_Binary(benchmark::State& state)
{
    const float* a = Angles();
    // Starts at 1 because each angle is paired with the one before it. The pairs include y = 0
    // with a negative x (i = 512) and x = 0 (i = 513).
    for (auto _ : state)
        for (int i = 1; i < kCount; ++i)
            benchmark::DoNotOptimize(Fn(a[i], a[i - 1]));
    state.SetItemsProcessed(state.iterations() * (kCount - 1));
}
BENCHMARK_TEMPLATE(BM_Binary, Math_FastAtan2);
BENCHMARK_TEMPLATE(BM_Binary, StdAtan2);

void BM_R250NextInt(benchmark::State& state)
{
    R250Random r;
    r.SeedFromTick(12345);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.NextInt(1000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_R250NextInt);

void BM_Mt19937UniformInt(benchmark::State& state)
{
    std::mt19937 gen(12345);
    // Both bounds are inclusive, which gives 1000 values to match the 1000 passed to NextInt.
    std::uniform_int_distribution<uint32_t> dist(0, 999);
    for (auto _ : state)
        benchmark::DoNotOptimize(dist(gen));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Mt19937UniformInt);

} // namespace

// main: bench/support/BenchMain.cpp
