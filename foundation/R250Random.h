#pragma once
// R250 generalised feedback shift-register generator: 250 words, each draw
// replaces one word by its XOR with the word 103 places further on. The
// table is filled from a linear congruential generator seeded with the
// millisecond tick, so every run differs.
#include <cstdint>

class R250Random
{
public:
    static constexpr uint32_t kTableSize = 250;

    // Unseeded; the first draw seeds from the clock. Constant-initialised,
    // so the program-wide generators exist before any static initialiser runs.
    constexpr R250Random() = default;

    // The shared generator, seeded on the first call.
    static R250Random& GetShared();

    // Seeds again from a given tick, as seeding from the clock would. Only
    // tests and scripted runs call it; the game never reseeds.
    void SeedFromTick(uint32_t tick);

    // 0 to n - 1; 0 without a draw when n is 0.
    uint32_t NextInt(uint32_t n);
    // low to high inclusive, modulo 2^32 (NextRange(-5, 5) gives -5..5 as
    // unsigned words).
    uint32_t NextRange(uint32_t low, uint32_t high);
    // At least low and below high (low when they are equal).
    float NextFloat(float low, float high);

    bool IsSeeded() const { return m_Initialised != 0; }
    uint32_t GetSeed() const { return m_Seed; }
    uint32_t GetDrawCount() const { return m_DrawCount; }
    uint32_t GetTableWord(uint32_t index) const { return m_Table[index % kTableSize]; }

private:
    friend struct R250LoadTimeSeeding;

    void SeedFromClockIfUnseeded();
    uint32_t Draw();

    uint8_t m_Initialised = 0;
    uint32_t m_DrawCount = 0;
    uint32_t m_Seed = 0;
    uint32_t m_LcgState = 0;
    uint32_t m_FirstIndex = 0;
    uint32_t m_SecondIndex = 0;
    uint32_t m_Table[kTableSize] = {};
};

// The program-wide generators, seeded while the program loads.
extern R250Random GameRandom;    // play: actions, balls, bricks, power-ups, sparks
extern R250Random AmbientRandom; // scenery: fish, weed, smoke, shuffled file lists
