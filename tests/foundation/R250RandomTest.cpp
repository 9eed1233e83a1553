/*
 * Tests a random generator whose state is a table of words. Seeding fills the table from a tick
 * with a congruential generator and then forces the top bits of 32 of its words; each draw XORs
 * two words 103 apart. NextInt, NextRange and NextFloat turn a drawn word into a bounded value. An
 * unseeded generator seeds itself at its first draw.
 */
#include "foundation/R250Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace
{

R250Random Seeded(uint32_t tick)
{
    R250Random r;
    r.SeedFromTick(tick);
    return r;
}

TEST(R250Random, EqualTicksGiveEqualSequences)
{
    for (uint32_t tick : {0u, 1u, 123456u, 0xFFFFFFFFu})
    {
        R250Random a = Seeded(tick);
        R250Random b = Seeded(tick);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(a.NextRange(0, 0xFFFFFFFFu), b.NextRange(0, 0xFFFFFFFFu)) << tick << " draw " << i;
    }
    R250Random a = Seeded(1000);
    R250Random b = Seeded(1001);
    int same = 0;
    for (int i = 0; i < 100; ++i)
        same += a.NextRange(0, 0xFFFFFFFFu) == b.NextRange(0, 0xFFFFFFFFu);
    EXPECT_LT(same, 3);
}

TEST(R250Random, SeedingFillsTheTableFromTheCongruentialGenerator)
{
    const uint32_t tick = 987654321u;
    const R250Random r = Seeded(tick);
    EXPECT_TRUE(r.IsSeeded());
    EXPECT_EQ(r.GetSeed(), tick);
    EXPECT_EQ(r.GetDrawCount(), 0u);

    // The last word is filled first.
    uint32_t state = tick;
    // Stopping above 240 keeps clear of words 3 to 220, some of which have their top bits changed
    // after the fill.
    for (uint32_t pos = R250Random::kTableSize - 1; pos > 240; --pos)
    {
        // The product needs 64 bits: the table word takes bits 16 to 47, while the next state
        // keeps just the low 32.
        const uint64_t p = uint64_t{state} * 1103515245u + 12345u;
        EXPECT_EQ(r.GetTableWord(pos), static_cast<uint32_t>(p >> 16)) << pos;
        state = static_cast<uint32_t>(p);
    }

    // Word 3 + 7k has bit 31 - k as its highest set bit.
    for (uint32_t k = 0; k < 32; ++k)
        EXPECT_EQ(r.GetTableWord(3 + 7 * k) >> (31 - k), 1u) << k;
    // k = 0 gives word 3 with bit 31 set, k = 1 gives word 10 with bit 31 clear and bit 30 set,
    // and k = 31 gives word 220 equal to 1. Words whose highest bits all differ are linearly
    // independent under XOR.
    EXPECT_NE(r.GetTableWord(3) & 0x80000000u, 0u);
    EXPECT_EQ(r.GetTableWord(10) & 0xC0000000u, 0x40000000u);
    EXPECT_EQ(r.GetTableWord(220), 1u);
}

TEST(R250Random, EachDrawCombinesWordsOneHundredAndThreeApart)
{
    R250Random r = Seeded(42);
    const R250Random before = r;
    // Within this range i + 103 stays inside the table and neither word has been replaced yet, so
    // the copy taken before drawing holds both.
    for (uint32_t i = 0; i < R250Random::kTableSize - 103; ++i)
        ASSERT_EQ(r.NextRange(0, 0xFFFFFFFFu), before.GetTableWord(i) ^ before.GetTableWord(i + 103)) << i;
    EXPECT_EQ(r.GetDrawCount(), R250Random::kTableSize - 103);
    // Past the end the second index wraps and meets words already replaced.
    const uint32_t i = R250Random::kTableSize - 103;
    EXPECT_EQ(r.NextRange(0, 0xFFFFFFFFu), before.GetTableWord(i) ^ r.GetTableWord(0));
}

TEST(R250Random, NextIntAndNextRangeEdges)
{
    R250Random r = Seeded(7);
    EXPECT_EQ(r.NextInt(0), 0u);
    EXPECT_EQ(r.GetDrawCount(), 0u); // no draw
    EXPECT_EQ(r.NextInt(1), 0u);
    EXPECT_EQ(r.GetDrawCount(), 1u); // but this one draws

    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_EQ(r.NextRange(5, 5), 5u);
        EXPECT_LT(r.NextInt(10), 10u);
        // The low bound passes as 0xFFFFFFFB and the range wraps through zero. Both ends can be
        // drawn, so -5 to 5 gives the 11 values counted below.
        const auto v = static_cast<int32_t>(r.NextRange(static_cast<uint32_t>(-5), 5));
        EXPECT_GE(v, -5);
        EXPECT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 11u);

    // NextInt(n) is the high word of n times the drawn word.
    R250Random a = Seeded(99);
    R250Random b = Seeded(99);
    const uint64_t word = a.NextRange(0, 0xFFFFFFFFu);
    // A word of 0x80000000 would give 500 here; as a word is below 2^32, the result stays below n.
    EXPECT_EQ(b.NextInt(1000), static_cast<uint32_t>((word * 1000u) >> 32));
}

TEST(R250Random, NextFloatStaysBelowHigh)
{
    R250Random r = Seeded(5);
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_EQ(r.NextFloat(2.5f, 2.5f), 2.5f);
        const float f = r.NextFloat(-1.0f, 3.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LT(f, 3.0f);
        // Only one float lies in [1e8, 1e8 + 8): rounding must not reach high.
        EXPECT_EQ(r.NextFloat(100000000.0f, 100000008.0f), 100000000.0f);
    }
}

TEST(R250Random, GeneratorsAreSeededBeforeUse)
{
    EXPECT_TRUE(GameRandom.IsSeeded());
    EXPECT_TRUE(AmbientRandom.IsSeeded());
    R250Random& shared = R250Random::GetShared();
    EXPECT_TRUE(shared.IsSeeded());
    EXPECT_EQ(&shared, &R250Random::GetShared());

    R250Random fresh;
    EXPECT_FALSE(fresh.IsSeeded());
    fresh.NextInt(10);
    EXPECT_TRUE(fresh.IsSeeded());
    // Seeding itself does not count as a draw.
    EXPECT_EQ(fresh.GetDrawCount(), 1u);
}

} // namespace
