#pragma once
// The entry points of foundation/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include <cstdint>

#include "foundation/FixedBlockAllocator.h"

// ---- foundation/ProfileSection.h ------------------------------------------------
// Replaces the counter source; null restores the performance counter.
using ProfilerCounterFn = uint64_t (*)();
void Profiler_SetCounterSource(ProfilerCounterFn fn);

// ---- foundation/CpuInfo.h -------------------------------------------------------
// What processor detection reads.
struct CpuIdWords
{
    uint32_t eax, ebx, ecx, edx;
};

// Fills the words of one identification leaf; false when the processor has
// no identification instruction.
using CpuIdFunction = bool (*)(uint32_t leaf, CpuIdWords& words);
// Runs the test instruction of one feature (a CpuFeature bit); false when
// the instruction did not run.
using CpuFeatureTestFunction = bool (*)(uint32_t feature);

// Puts other sources in place (null: the processor's own) and forgets the
// detection, so the next DetectCPU examines them.
void Cpu_SetProbe(CpuIdFunction cpuid, CpuFeatureTestFunction featureTest);

// Forces the vector forms on or off, or back to what detection found.
enum class CpuVectorForms
{
    Detected,
    Off,
    On,
};
void Cpu_ForceVectorForms(CpuVectorForms forms);

// ---- foundation/Memory.h --------------------------------------------------------
// How many times Memory_Alloc has been called since the start (a test counts
// the allocations of a stretch of work with it).
uint64_t Memory_GetAllocCount();

// ---- foundation/FixedBlockAllocator.h -------------------------------------------
// Where chunks come from (aligned to kChunkAlignment, released with
// std::free): a failing source in place of the heap; null restores the heap.
// Returns the previous one.
FixedBlockAllocator::ChunkAllocFn FixedBlockAllocator_SetChunkAllocator(FixedBlockAllocator::ChunkAllocFn fn);

// ---- foundation/FileEnumeration.h -----------------------------------------------
// How many folders one search may visit before it stops and says so (0: the
// game's own budget); returns the previous setting. A test shows the stop
// without making thousands of folders.
uint32_t FileEnumeration_SetFolderBudget(uint32_t folders);
