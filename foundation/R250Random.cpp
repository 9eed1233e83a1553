#include "foundation/R250Random.h"

#include <cmath>

#include "platform/Clock.h"

namespace
{

constexpr uint32_t kTapDistance = 103;

uint32_t NextPosition(uint32_t i)
{
    return i + 1 == R250Random::kTableSize ? 0 : i + 1;
}

} // namespace

constinit R250Random GameRandom;
constinit R250Random AmbientRandom;

// Seeds the program-wide generators at load time. A static initialiser of
// another file that draws earlier seeds them on its first draw instead.
struct R250LoadTimeSeeding
{
    R250LoadTimeSeeding()
    {
        GameRandom.SeedFromClockIfUnseeded();
        AmbientRandom.SeedFromClockIfUnseeded();
    }
};

namespace
{
const R250LoadTimeSeeding g_LoadTimeSeeding;
}

R250Random& R250Random::GetShared()
{
    static R250Random shared;
    shared.SeedFromClockIfUnseeded();
    return shared;
}

void R250Random::SeedFromTick(uint32_t tick)
{
    m_Initialised = 1;
    m_DrawCount = 0;
    m_Seed = tick;
    m_LcgState = tick;
    m_FirstIndex = 0;
    m_SecondIndex = kTapDistance;

    for (uint32_t i = kTableSize; i-- > 0;)
    {
        const uint64_t p = static_cast<uint64_t>(m_LcgState) * 1103515245u + 12345u;
        m_Table[i] = static_cast<uint32_t>(p >> 16);
        m_LcgState = static_cast<uint32_t>(p);
    }

    // Make the words linearly independent: word 3 + 7k has bit 31 - k set
    // and every bit above it cleared.
    uint32_t mask = 0xFFFFFFFFu;
    uint32_t bit = 0x80000000u;
    for (uint32_t k = 0; k < 32; ++k)
    {
        uint32_t& word = m_Table[3 + 7 * k];
        word = (word & mask) | bit;
        mask >>= 1;
        bit >>= 1;
    }
}

void R250Random::SeedFromClockIfUnseeded()
{
    if (!m_Initialised)
        SeedFromTick(Clock_GetTickCount());
}

uint32_t R250Random::Draw()
{
    SeedFromClockIfUnseeded();
    ++m_DrawCount;
    const uint32_t a = m_FirstIndex;
    const uint32_t b = m_SecondIndex;
    m_FirstIndex = NextPosition(a);
    m_SecondIndex = NextPosition(b);
    m_Table[a] ^= m_Table[b];
    return m_Table[a];
}

uint32_t R250Random::NextInt(uint32_t n)
{
    if (n == 0)
        return 0;
    return static_cast<uint32_t>((static_cast<uint64_t>(n) * Draw()) >> 32);
}

uint32_t R250Random::NextRange(uint32_t low, uint32_t high)
{
    const uint32_t word = Draw();
    const uint32_t span = high - low;
    if (span == 0xFFFFFFFFu)
        return low + word;
    return low + static_cast<uint32_t>((static_cast<uint64_t>(span + 1) * word) >> 32);
}

float R250Random::NextFloat(float low, float high)
{
    const uint32_t word = Draw();
    const double value = static_cast<double>(low) + (static_cast<double>(high) - low) * word * (1.0 / 4294967296.0);
    const float result = static_cast<float>(value);
    // Rounding to float can reach high itself for the largest words; keep the
    // promise of a value below high.
    if (low < high && result >= high)
        return std::nextafter(high, low);
    return result;
}
