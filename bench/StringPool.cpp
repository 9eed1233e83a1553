// The small-block pool beside malloc/free, and DString copies and appends
// beside std::string.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "foundation/Memory.h"

namespace
{
constexpr int kBatch = 256;

// A batch of allocations then their release, as the engine does when it
// builds and drops a list of small objects.
void BM_PoolAllocFree(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (void*& b : blocks)
            b = Memory_Alloc(size);
        benchmark::DoNotOptimize(blocks.data());
        for (void* b : blocks)
            Memory_Free(b, size);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_MallocFree(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (void*& b : blocks)
            b = std::malloc(size);
        benchmark::DoNotOptimize(blocks.data());
        for (void* b : blocks)
            std::free(b);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

const char kText[] = "Sequences/Bricks/Gold/Properties.txt";

void BM_DStringCopy(benchmark::State& state)
{
    const DString source(kText);
    for (auto _ : state)
    {
        DString copy = source;
        benchmark::DoNotOptimize(copy.CStr());
    }
}

void BM_StdStringCopy(benchmark::State& state)
{
    const std::string source(kText);
    for (auto _ : state)
    {
        std::string copy = source;
        benchmark::DoNotOptimize(copy.data());
    }
}

// Builds a path from a few pieces, as the file layer does.
void BM_DStringAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        DString s("Data");
        for (int i = 0; i < 4; ++i)
            s += "/Folder";
        s += ".frm16";
        benchmark::DoNotOptimize(s.CStr());
    }
}

void BM_StdStringAppend(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string s("Data");
        for (int i = 0; i < 4; ++i)
            s += "/Folder";
        s += ".frm16";
        benchmark::DoNotOptimize(s.data());
    }
}
} // namespace

BENCHMARK(BM_PoolAllocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_DStringCopy);
BENCHMARK(BM_StdStringCopy);
BENCHMARK(BM_DStringAppend);
BENCHMARK(BM_StdStringAppend);

// main: bench/support/BenchMain.cpp
