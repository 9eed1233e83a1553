// Row copies beside memcpy, and the 64-pixel 5-6-5 alpha span in its plain
// and grouped forms beside a straightforward per-pixel loop.
#include "blit/RowCopy.h"
#include "blit/RunSpanTables.h"
#include "images/PixelFormat.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{

constexpr uint32_t kRowPixels = 640;

// Seed 1 fixes the source and alpha bytes, so each benchmark starts from the same data; dst starts
// as zeros. The 4 spare bytes leave room for a shifted start: 640 pixels of 4 bytes from offset 1
// end at byte 2561 of 2564.
struct Rows
{
    std::vector<uint8_t> src, dst, alpha;
    Rows() : src(kRowPixels * 4 + 4), dst(kRowPixels * 4 + 4), alpha(kRowPixels)
    {
        std::mt19937 random(1);
        for (uint8_t& b : src)
            b = uint8_t(random());
        for (uint8_t& b : alpha)
            b = uint8_t(random());
    }
};

// Bytes never reaches Copy, which gets only a pixel count; it sets the reported throughput alone,
// so it must match the pixel size of the routine named beside it.
template <void (*Copy)(uint8_t*, const uint8_t*, uint32_t), uint32_t Bytes>
void BM_CopyRow(benchmark::State& state)
{
    Rows rows;
    const uint32_t offset = uint32_t(state.range(0)); // 1: a misaligned destination
    for (auto _ : state)
    {
        Copy(rows.dst.data() + offset, rows.src.data(), kRowPixels);
        // Tells the compiler that memory may be read here, so the stores of each pass count as
        // used.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRowPixels * Bytes);
}

template <uint32_t Bytes>
void BM_Memcpy(benchmark::State& state)
{
    Rows rows;
    const uint32_t offset = uint32_t(state.range(0));
    for (auto _ : state)
    {
        std::memcpy(rows.dst.data() + offset, rows.src.data(), size_t(kRowPixels) * Bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRowPixels * Bytes);
}

BENCHMARK(BM_CopyRow<CopyRow16, 2>)->Arg(0)->Arg(1);
BENCHMARK(BM_Memcpy<2>)->Arg(0)->Arg(1);
BENCHMARK(BM_CopyRow<CopyRow24, 3>)->Arg(0)->Arg(1);
BENCHMARK(BM_Memcpy<3>)->Arg(0)->Arg(1);
BENCHMARK(BM_CopyRow<CopyRow32, 4>)->Arg(0)->Arg(1);
BENCHMARK(BM_Memcpy<4>)->Arg(0)->Arg(1);
// The 4 counts source bytes, so a pass reports 640 * 4 = 2560 bytes.
BENCHMARK(BM_CopyRow<ConvertRow32To565, 4>)->Arg(0);

// A 64-pixel run drawn through entry 63 and entry 1 of each alpha table.
void BM_AlphaSpan(benchmark::State& state, SpanAlphaCopyTable* table)
{
    // Must come before the loop: the benchmark holds the table's address and reads entries 63 and
    // 1 only when it calls them.
    InstallSpanTables();
    Rows rows;
    for (auto _ : state)
    {
        (*table)[63](rows.dst.data() + 1, rows.src.data() + 1, rows.alpha.data(), 63);
        (*table)[1](rows.dst.data() + 127, rows.src.data() + 127, rows.alpha.data() + 63, 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 64);
}
BENCHMARK_CAPTURE(BM_AlphaSpan, plain, &SpanAlphaCopy16);
BENCHMARK_CAPTURE(BM_AlphaSpan, grouped, &SpanAlphaCopy16Mmx);

// The peer: the same blend as one loop over 16-bit words.
void BM_AlphaSpanLoop(benchmark::State& state)
{
    // Pixel i starts at byte 1 + 2 * i, as in the spans above: pixel 63 at byte 127.
    Rows rows;
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < 64; ++i)
        {
            uint16_t d, s;
            // The words start at odd addresses, so they are copied out and back instead of being
            // accessed through a uint16_t pointer.
            std::memcpy(&d, rows.dst.data() + 1 + 2 * i, 2);
            std::memcpy(&s, rows.src.data() + 1 + 2 * i, 2);
            d = BlendShift565(d, s, rows.alpha[i]);
            // The result is the next pass's destination, so the blend accumulates over the
            // iterations.
            std::memcpy(rows.dst.data() + 1 + 2 * i, &d, 2);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 64);
}
BENCHMARK(BM_AlphaSpanLoop);

} // namespace

// main: bench/support/BenchMain.cpp
