#pragma once
// How the run-span tables are made: a kernel K with one static Run(args...,
// count) draws a run; SpanTableOf<K, args...> turns it into entry 0 (shared
// by every table of the signature), entries 1 to 16 fixed to their length
// (Run inlined with a constant count, so the compiler unrolls it) and the
// long-run function of entries 17 to 63.
#include <cstring>
#include <utility>

#include "blit/RunSpanTables.h"

// Kernels and their fixed-length entries are inlined whatever the compiler's
// size estimate: a call per pixel of a short run costs more than the blend.
#define PELLORIN_SPAN_INLINE inline __attribute__((always_inline))

namespace span
{
template <class... Args>
struct Signature
{
    static void Nothing(Args..., uint32_t) {}
};

template <class K, class... Args>
struct SpanTableOf
{
    using Function = void (*)(Args..., uint32_t);
    using Table = std::array<Function, kSpanTableSize>;

    template <uint32_t N>
    static void Fixed(Args... args, uint32_t)
    {
        K::Run(args..., N);
    }

    static void Long(Args... args, uint32_t count) { K::Run(args..., count); }

    // Entries 0 to 16; the long runs stay empty until installed.
    static constexpr Table Initial() { return Make(std::make_index_sequence<kFirstLongRun - 1>()); }

    static void InstallLongRuns(Table& table)
    {
        for (uint32_t n = kFirstLongRun; n < kSpanTableSize; ++n)
            table[n] = &Long;
    }

private:
    template <size_t... I>
    static constexpr Table Make(std::index_sequence<I...>)
    {
        return Table{&Signature<Args...>::Nothing, &Fixed<uint32_t(I + 1)>...};
    }
};

template <class K>
using CopySpans = SpanTableOf<K, uint8_t*, const uint8_t*>;
template <class K>
using FillSpans = SpanTableOf<K, uint8_t*, uint32_t>;
template <class K>
using AlphaCopySpans = SpanTableOf<K, uint8_t*, const uint8_t*, const uint8_t*>;
template <class K>
using AlphaFillSpans = SpanTableOf<K, uint8_t*, uint32_t, uint32_t>;

// The long-run entries of the 16-bit blend tables (12-23) and of the 24-bit
// tables (24-31), each in the file that holds them.
void InstallAlpha16LongRuns();
void InstallSpan24LongRuns();
} // namespace span
