/*
 * Compares the fast maths functions with the standard library or with values worked out by hand.
 * Many checks ask for exact equality, because the table lookups, the cut mantissas and the
 * rounding rules have one right float result. Near comparisons are kept for results that are
 * approximate by design. Intersection and distance functions write through pointers, so those
 * tests also look at what happens to the outputs on a miss.
 */
#include "foundation/Math.h"
#include "foundation/Vector2D.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

// One full turn divided by 4000, the distance between two table entries.
constexpr float kStep = 0.0015707964f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f; // atan(1) as a float

// What table entry i holds, from the standard library.
float SinEntry(int i)
{
    // Multiplied and evaluated in double and rounded once at the end; working in float could
    // differ from the table in the last bit and break the exact comparisons.
    return static_cast<float>(std::sin(i * static_cast<double>(kStep)));
}
float CosEntry(int i)
{
    return static_cast<float>(std::cos(i * static_cast<double>(kStep)));
}

TEST(MathTrig, EveryEntryIsReadFromTheMiddleOfItsStep)
{
    for (int i = 0; i < 4000; ++i)
    {
        // 636.61975 is 4000 divided by two pi, the inverse of the step. The added half aims at the
        // middle of a step, so a rounding error in the angle cannot reach the neighbouring entry.
        const float angle = (static_cast<float>(i) + 0.5f) / 636.61975f;
        float s = 0.0f;
        float c = 0.0f;
        Math_FastSinCos(angle, &s, &c);
        ASSERT_EQ(s, SinEntry(i)) << i;
        ASSERT_EQ(c, CosEntry(i)) << i;
        ASSERT_EQ(Math_FastSin(angle), s) << i;
        ASSERT_EQ(Math_FastCos(angle), c) << i;
    }
}

TEST(MathTrig, WrapsAnglesToTheEntryTheyName)
{
    // The entry is the wrapped angle times 636.61975, cut to a whole number: 7.0 less one turn is
    // 0.7168145, which gives 456.3 and so entry 456. The table needs an entry 4000 beyond 3999,
    // because exactly two pi is not wrapped to 0.
    const struct
    {
        float angle;
        int entry;
    } cases[] = {
        {0.0f, 0},           {-0.0001f, 3999}, // just below a full turn
        {6.2831855f, 4000},                    // exactly 2 pi: the last entry, no wrap
        {7.0f, 456},                           // one turn off: 0.7168145
        {-6.2831855f, 4000},                   // wraps up by two turns to exactly 2 pi
        {-7.0f, 3543},       {1000.0f, 619},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Math_FastSin(c.angle), SinEntry(c.entry)) << c.angle;
        EXPECT_EQ(Math_FastCos(c.angle), CosEntry(c.entry)) << c.angle;
    }
    EXPECT_EQ(Math_FastCos(0.0f), 1.0f);
    EXPECT_EQ(Math_FastSin(0.0f), 0.0f);
    // Entry 3999 lies a whole step below the full turn, so the answer is about -0.00157 although
    // the true sine is -0.0001.
    EXPECT_EQ(Math_FastSin(-0.0001f), -0x1.9bbd16p-10f);
    // Entry 4000 is not quite zero, since 4000 float steps add up to slightly more than two pi.
    EXPECT_EQ(Math_FastSin(6.2831855f), 0x1.277a5cp-23f);
}

TEST(MathTrig, NonFiniteAnglesStayInsideTheTable)
{
    // 3.0e38 is finite, but scaling it to a table index overflows a float.
    for (float angle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 3.0e38f, -3.0e38f})
    {
        const float s = Math_FastSin(angle);
        // Both comparisons are false for NaN, so a NaN result fails here too.
        EXPECT_TRUE(s >= -1.0f && s <= 1.0f) << angle;
    }
    EXPECT_EQ(Math_FastCos(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(MathAtan2, Examples)
{
    // The results are exact, so each case depends on the form used. With equal magnitudes the
    // angle is a quarter turn less the arctangent, and with negative x half a turn is added or
    // taken off according to the sign of y. The origin answers pi, not 0.
    const struct
    {
        float y, x, expected;
    } cases[] = {
        {0.0f, 0.0f, kPi},
        {0.0f, -1.0f, kPi},
        {0.0f, 1.0f, 0.0f},
        {1.0f, 0.0f, kHalfPi},
        {-1.0f, 0.0f, -kHalfPi},
        {1.0f, 1.0f, kHalfPi - kQuarterPi}, // equal magnitudes: second form
        {-1.0f, 1.0f, kQuarterPi - kHalfPi},
        {1.0f, -1.0f, kQuarterPi + kHalfPi},
        {-1.0f, -1.0f, -kHalfPi - kQuarterPi},
        {1.0f, 2.0f, 0x1.dac67p-2f}, // atan(0.5)
        {-1.0f, -2.0f, 0x1.dac67p-2f - kPi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Math_FastAtan2(c.y, c.x), c.expected) << c.y << ", " << c.x;
}

TEST(MathAtan2, FollowsTheAngleAroundTheCircle)
{
    // Starts at -179 because -180 degrees is the same direction as 180, where the answer is
    // positive pi.
    for (int i = -179; i <= 180; ++i)
    {
        const double a = i * 3.14159265358979 / 180.0;
        // Gives radii from 3 to 9, as the angle must not depend on the length. Adding 700 keeps
        // the operand of % positive for negative i.
        const float r = static_cast<float>(3 + (i + 700) % 7);
        const float got = Math_FastAtan2(r * static_cast<float>(std::sin(a)), r * static_cast<float>(std::cos(a)));
        EXPECT_NEAR(got, a, 0.001) << i;
    }
}

TEST(MathFastSqrt, KeepsSevenMantissaBits)
{
    EXPECT_EQ(Math_FastSqrt(4.0f), 2.0f);
    // 1.4140625 is 1 + 53/128, the root of 2 cut to seven bits after the leading one.
    EXPECT_EQ(Math_FastSqrt(2.0f), 1.4140625f);
    EXPECT_EQ(Math_FastSqrt(0.5f), 0.70703125f);
    EXPECT_EQ(Math_FastSqrt(0.0f), 0.0f);
    EXPECT_EQ(Math_FastSqrt(-4.0f), 0.0f);
    for (float x = 1.0e-6f; x < 1.0e7f; x *= 1.37f)
    {
        const float got = Math_FastSqrt(x);
        // Input and result are both cut to 7 bits: just over 1 percent at worst.
        EXPECT_NEAR(got / std::sqrt(x), 1.0f, 0.012f) << x;
        EXPECT_LE(got, std::sqrt(x)) << x;
        // A float has 23 mantissa bits; the lower 16 being clear leaves the upper seven.
        EXPECT_EQ(std::bit_cast<uint32_t>(got) & 0xFFFFu, 0u) << x;
    }
}

TEST(MathRounding, FloorAndCeil)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.49999997 plus 0.5 rounds up to 1.0 in float, so a floor that relied on such a sum would
    // give 1 instead of 0.
    const struct
    {
        float value;
        int32_t floor, ceil;
    } cases[] = {
        {2.5f, 2, 3}, // round-to-nearest gives 2 (half to even)
        {3.5f, 3, 4}, // ... and 4 here
        {-2.5f, -3, -2},
        {3.0f, 3, 3},
        {-0.25f, -1, 0},
        {0.49999997f, 0, 1},
        {-2147483648.0f, INT32_MIN, INT32_MIN},
        {1.0e10f, INT32_MIN, INT32_MIN}, // out of range: the conversion's marker
        {nan, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Math_FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Math_CeilToInt(c.value), c.ceil) << c.value;
    }
    EXPECT_EQ(Math_Floor(-2.5f), -3.0f);
    EXPECT_EQ(Math_Ceil(-2.5f), -2.0f);
    // The float versions return large values unchanged, whereas the int versions above answer
    // INT32_MIN for the same input.
    EXPECT_EQ(Math_Floor(1.0e10f), 1.0e10f);
    EXPECT_EQ(Math_Ceil(0.25f), 1.0f);
}

TEST(MathRounding, LerpRoundHalvesToEven)
{
    // The blend gives 2.5 here and 3.5 in the next line, and both go to the even neighbour, 2 and
    // 4.
    EXPECT_EQ(Math_LerpRound(0.0f, 5.0f, 0.5f), 2.0f);
    EXPECT_EQ(Math_LerpRound(0.0f, 7.0f, 0.5f), 4.0f);
    EXPECT_EQ(Math_LerpRound(10.0f, 20.0f, 0.26f), 13.0f);
    EXPECT_EQ(Math_LerpRound(10.0f, -10.0f, 0.3f), 4.0f);
}

TEST(MathBitLength, CountsSignificantBits)
{
    // Pairs of value and length: zero has no significant bits, and the length grows at each power
    // of two, from 8 for 255 to 9 for 256.
    const uint32_t cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {255, 8}, {256, 9}, {0x80000000u, 32}, {0xFFFFFFFFu, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(Math_BitLength(c[0]), c[1]) << c[0];
}

TEST(MathEase, EndsAndShape)
{
    for (float k : {0.1f, 0.25f, 0.5f})
    {
        EXPECT_EQ(Math_EaseBlend(0.0f, k), 0.0f) << k;
        EXPECT_NEAR(Math_EaseBlend(1.0f, k), 1.0f, 0.002f) << k;
        EXPECT_NEAR(Math_EaseBlend(0.5f, k), 0.5f, 0.002f) << k;
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i)
        {
            const float e = Math_EaseBlend(static_cast<float>(i) / 100.0f, k);
            // The curve may stay level between two steps but must not fall.
            EXPECT_GE(e, previous) << k << " at " << i;
            previous = e;
        }
        // Slow start: below the straight line in the first part.
        EXPECT_LT(Math_EaseBlend(k / 2, k), k / 2);
    }
    // Without an eased part at either end the curve is the straight line, and t comes back
    // unchanged.
    for (float t : {0.0f, 0.125f, 0.3f, 0.5f, 0.999f, 1.0f})
    {
        EXPECT_EQ(Math_Ease(t, 0.0f, 1.0f), t);
        EXPECT_EQ(Math_EaseBlend(t, 0.0f), t);
    }
    // 0.63661975 is 2 divided by pi, the share of full speed covered in an eased part. At 0.3 the
    // first 0.2 was eased and 0.1 ran at full speed: 0.2273. The whole way is 0.4 at full speed
    // plus 0.6 eased: 0.7820, so the result is about 0.2907.
    EXPECT_NEAR(Math_Ease(0.3f, 0.2f, 0.6f), (0.2f * 0.63661975f + 0.1f) / (0.6f * 0.63661975f + 0.4f), 1e-6f);
}

TEST(MathSegmentIntersect, Cases)
{
    // The result is 1 for a crossing with its point, 0 for none, and 2 when the directions are too
    // close to parallel to give a point. In the fifth case the cross product is 10 * -0.0002 =
    // -0.002, inside the limit. Parallel segments whose extents are apart answer 0, not 2.
    const struct
    {
        float x1, y1, x2, y2, x3, y3, x4, y4;
        int result;
        float x, y;
    } cases[] = {
        {0, 0, 2, 2, 0, 2, 2, 0, 1, 1, 1},               // crossing
        {0, 0, 1, 1, 1, 1, 2, 0, 1, 1, 1},               // shared end point only
        {0, 0, 2, 0, 1, -1, 1, 0, 1, 1, 0},              // one end touching the other segment
        {0, 0, 2, 0, 1, 0, 3, 0, 2, 0, 0},               // collinear, overlapping
        {0, 0, 10, 0, 1, 0.0001f, 9, -0.0001f, 2, 0, 0}, // crosses, but |f| < 0.01
        {0, 0, 1, 1, 2, 2, 3, 0, 0, 0, 0},               // extents apart in x
        {0, 0, 2, 2, 2, 0, 1.5f, 0.6f, 0, 0, 0},         // extents overlap, no crossing
        {0, 0, 2, 0, 0, 1, 2, 1, 0, 0, 0},               // parallel, apart
    };
    for (const auto& c : cases)
    {
        float x = -99.0f;
        float y = -99.0f;
        const int got = Math_SegmentIntersect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y);
        EXPECT_EQ(got, c.result) << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3;
        if (got == 1)
        {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
        else
        {
            EXPECT_EQ(x, -99.0f); // nothing written
        }
    }
}

TEST(MathLineIntersect, ExtendsBeyondTheSegments)
{
    float x = 0.0f;
    float y = 0.0f;
    // The lines y = x and x + y = 4 meet at (2, 2), which lies on neither segment.
    EXPECT_EQ(Math_LineIntersect(0, 0, 1, 1, 4, 0, 3, 1, &x, &y), 1);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 2.0f);
    // The segment test answers 0 for these same points; this one ignores the extents and reports
    // them as parallel.
    EXPECT_EQ(Math_LineIntersect(0, 0, 2, 0, 0, 1, 2, 1, &x, &y), 2);
}

// One circle tested against the segment. The last three members are the expected outputs and count
// only when hit is true.
struct NearCase
{
    const char* name;
    Vector2D centre;
    float radius;
    bool hit;
    Vector2D normal;
    float distance;
    float along;
};

TEST(MathSegmentNearPoint, SegmentAlongX)
{
    // Segment from (0, 0) along +x for 10 units.
    const Vector2D origin{0.0f, 0.0f};
    const Vector2D unit{1.0f, 0.0f};
    // The normal points from the nearest point of the segment to the centre. Past the end that
    // point is (10, 0), so the offset (0.3, 0.4) gives distance 0.5 and normal (0.6, 0.8), with
    // along held at 10. On the line there is no offset to scale, so a perpendicular of the
    // direction is expected.
    const NearCase cases[] = {
        {"on the line", {4.0f, 0.0f}, 1.0f, true, {0.0f, -1.0f}, 0.0f, 4.0f},
        {"beside", {4.0f, 0.5f}, 1.0f, true, {0.0f, 1.0f}, 0.5f, 4.0f},
        {"too far", {4.0f, 2.0f}, 1.0f, false, {}, 0.0f, 0.0f},
        {"behind, origin in circle", {-0.5f, 0.0f}, 1.0f, true, {-1.0f, 0.0f}, 0.5f, 0.0f},
        {"past the end", {10.3f, 0.4f}, 1.0f, true, {0.6f, 0.8f}, 0.5f, 10.0f},
        {"past the end, out of reach", {10.8f, 0.8f}, 1.0f, false, {}, 0.0f, 0.0f},
        {"beyond the radius band", {11.5f, 0.0f}, 1.0f, false, {}, 0.0f, 0.0f},
    };
    for (const NearCase& c : cases)
    {
        Vector2D normal{-9.0f, -9.0f};
        float distance = -9.0f;
        float along = -9.0f;
        const bool got = Math_SegmentNearPoint(origin, 10.0f, unit, c.centre, c.radius, &normal, &distance, &along);
        EXPECT_EQ(got, c.hit) << c.name;
        if (!got || !c.hit)
            continue;
        EXPECT_NEAR(normal.x, c.normal.x, 1e-6f) << c.name;
        EXPECT_NEAR(normal.y, c.normal.y, 1e-6f) << c.name;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
        EXPECT_EQ(along, c.along) << c.name;
    }
}

TEST(MathSegmentNearPoint, OutputsAreOptional)
{
    const Vector2D origin{0.0f, 0.0f};
    const Vector2D unit{0.0f, 1.0f};
    const Vector2D centre{0.5f, 3.0f};
    EXPECT_TRUE(Math_SegmentNearPoint(origin, 10.0f, unit, centre, 1.0f, nullptr, nullptr, nullptr));
    float along = -1.0f;
    float distance = -1.0f;
    EXPECT_TRUE(Math_SegmentNearPoint(origin, 10.0f, unit, centre, 1.0f, nullptr, &distance, &along));
    EXPECT_EQ(along, 3.0f);
    EXPECT_EQ(distance, 0.5f);
}

TEST(MathSolveQuadratic, RootsAndTheDoubleRootBand)
{
    // The leading factor is 1 and the constant c comes before b, as in the call. The third case
    // has a discriminant of about -4e-6, close enough to zero to count as one double root at -b /
    // 2 = 1.
    struct Case
    {
        float c, b;
        int count;
        float smallest;
    };
    // (s - 1)(s - 3); (s + 2)^2; a discriminant inside the band; none.
    for (const Case& k : {Case{3, -4, 2, 1}, Case{4, 4, 1, -2}, Case{1.000001f, -2, 1, 1}, Case{5, 0, 0, 0}})
    {
        float roots[2] = {};
        const int n = Math_SolveQuadratic(k.c, k.b, roots);
        EXPECT_EQ(n, k.count) << k.c << " " << k.b;
        // Without roots the count passed is 0, and the expected minimum is then 0.
        EXPECT_FLOAT_EQ(Math_MinOf(roots, uint32_t(n)), k.smallest) << k.c << " " << k.b;
    }
}

} // namespace
