/*
 * Approximates sine, cosine, arctangent and square root by table lookup, and adds rounding,
 * easing, quadratic roots and 2-D intersection tests. Lookups reach the shared tables through
 * Tables(), which fills them on first use, so callers need no set-up call; after that the tables
 * are only read. The easing curve goes through the sine table and so has its step size. The
 * segment and line tests both build CrossTerms and finish in WriteCrossing, which gives them the
 * same formula and the same parallel band.
 */
#include "foundation/Math.h"

#include "foundation/Vector2D.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kInvTwoPi = 0.15915494f;
constexpr float kTwoOverPi = 0.63661975f;
constexpr float kAngleStep = 0.0015707964f; // pi / 2000
constexpr float kAngleToIndex = 636.61975f; // 4000 / (2 pi)

// The step count is tied to kAngleStep and kAngleToIndex: changing one means changing all three.
// kAtanSteps is likewise repeated as the factor 1000 in AtanOfRatio.
constexpr int kTrigSteps = 4000;
constexpr int kAtanSteps = 1000;

struct MathTables
{
    // One entry more than the steps, because both ends can be looked up: a full turn may give
    // index 4000, and a ratio of 1 gives atan index 1000.
    float sine[kTrigSteps + 1];
    float cosine[kTrigSteps + 1];
    float atan[kAtanSteps + 1];
    uint32_t sqrtMantissa[256]; // bits 16..22 of the root, in place

    void Fill()
    {
        for (int i = 0; i <= kTrigSteps; ++i)
        {
            const long double a = static_cast<long double>(i) * kAngleStep;
            sine[i] = static_cast<float>(std::sin(a));
            cosine[i] = static_cast<float>(std::cos(a));
        }
        atan[0] = 0.0f;
        for (int i = 1; i <= kAtanSteps; ++i)
            atan[i] = static_cast<float>(std::atan(static_cast<long double>(i) / kAtanSteps));
        for (uint32_t i = 0; i < 128; ++i)
        {
            // 1 + i/128 for even exponents, 2 + i/64 for odd ones.
            sqrtMantissa[i] = RootMantissa((0x3F80u | i) << 16);
            sqrtMantissa[i + 128] = RootMantissa((0x4000u | i) << 16);
        }
    }

    // Keeps the top 7 mantissa bits of the root and drops its exponent. Inputs lie in [1, 4), so
    // the root lies in [1, 2) and its exponent carries no information. For 2.0 the root 1.41421 is
    // kept as 0x350000, which stands for 1.4140625.
    static uint32_t RootMantissa(uint32_t bits)
    {
        const float root = std::sqrt(std::bit_cast<float>(bits));
        return std::bit_cast<uint32_t>(root) & 0x007F0000u;
    }
};

// Built on first use, so static initialisers of other files may call the
// table functions; the flag keeps the per-call cost to one test.
constinit MathTables g_Tables{};
std::atomic<bool> g_TablesBuilt{false};

[[gnu::cold, gnu::noinline]] void BuildTables()
{
    // The local static runs the fill once even when several threads arrive together; the others
    // wait for it. The flag is stored after the fill, so a thread that sees it set also sees
    // complete tables.
    static const bool built = [] {
        g_Tables.Fill();
        g_TablesBuilt.store(true, std::memory_order_release);
        return true;
    }();
    (void)built;
}

inline const MathTables& Tables()
{
    if (!g_TablesBuilt.load(std::memory_order_acquire)) [[unlikely]]
        BuildTables();
    return g_Tables;
}

// An integral float to int32; out of range and NaN give INT32_MIN (the
// processor's "integer indefinite").
int32_t IntegralToInt(float integral)
{
    // The upper bound is exclusive because 2^31 itself does not fit. NaN fails both comparisons,
    // so the cast, undefined for such values, is never reached.
    if (integral >= -2147483648.0f && integral < 2147483648.0f)
        return static_cast<int32_t>(integral);
    return INT32_MIN;
}

// The bodies of the rounding functions, kept here so that calls within this
// file inline: the exported functions of a shared library are not.
inline float FloorOf(float value)
{
    // Rounding to nearest can land above the value, and then one is taken off: 2.7 gives 3, then
    // 2, while 2.3 gives 2 at once.
    const float nearest = std::rint(value);
    return nearest > value ? nearest - 1.0f : nearest;
}

inline float CeilOf(float value)
{
    const float nearest = std::rint(value);
    return nearest < value ? nearest + 1.0f : nearest;
}

inline float ClampOf(float value, float low, float high)
{
    // NaN fails both tests and is returned unchanged.
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// Wraps the angle into [0, 2 pi] and returns its table index.
int TrigIndex(float angle)
{
    if (angle < 0.0f)
    {
        // One turn more than the whole turns contained brings a negative angle up to zero or
        // above: -1 gets one turn, becomes 5.2832 and lands on index 3363. The clamp absorbs the
        // rounding error of the multiplication, which grows with the angle.
        const float turns = FloorOf(-angle * kInvTwoPi) + 1.0f;
        angle = ClampOf(angle + turns * kTwoPi, 0.0f, kTwoPi);
    }
    else if (angle > kTwoPi)
    {
        const float turns = FloorOf(angle * kInvTwoPi);
        angle = ClampOf(angle - turns * kTwoPi, 0.0f, kTwoPi);
    }
    // Rounds down, so an angle takes the sample at or below it. NaN becomes INT32_MIN here and
    // fails the range test that follows.
    const int32_t index = IntegralToInt(FloorOf(angle * kAngleToIndex));
    // A non-finite angle survives the wrap; keep it inside the table.
    if (index < 0 || index > kTrigSteps)
        return 0;
    return index;
}

// Returns an angle from 0 to pi/4, from the nearest of 1000 ratio steps: 1 over 2 reads entry 500,
// about 0.4636. Callers build the other octants from it.
float AtanOfRatio(float small, float large)
{
    // Both magnitudes; small <= large, so the ratio is within [0, 1] unless
    // an input is infinite or NaN.
    int32_t r = IntegralToInt(std::rint(small / large * 1000.0f));
    if (r < 0 || r > kAtanSteps)
        r = 0;
    return Tables().atan[r];
}

// The parametric terms shared by the segment and line tests: the first
// segment runs along a, the second backwards along b, c joins their starts.
struct CrossTerms
{
    // Members initialise in declaration order and d and f are computed from the others, so those
    // two must stay last. d / f is the fraction along the first segment. For (0,0)-(2,2) against
    // (0,2)-(2,0), d is -4 and f is -8, so the crossing lies halfway, at (1,1).
    float ax, ay, bx, by, cx, cy, d, f;

    CrossTerms(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
        : ax(x2 - x1), ay(y2 - y1), bx(x3 - x4), by(y3 - y4), cx(x1 - x3), cy(y1 - y3), d(cx * by - cy * bx),
          f(ay * bx - by * ax)
    {}

    // Both fractions within their segments (f carries the sign).
    bool InBothRanges() const;

    // The parallel band, then the crossing point.
    int WriteCrossing(float x1, float y1, float* x, float* y) const
    {
        // f is the product of both lengths and the sine of the angle between them, so the band
        // depends on length as well as angle. Leaving here also avoids a division by zero.
        if (f > -0.01f && f < 0.01f)
            return 2;
        *x = x1 + d * ax / f;
        *y = y1 + d * ay / f;
        return 1;
    }
};

bool ExtentsOverlap(float a1, float a2, float b1, float b2)
{
    // The ends of each extent may come in either order.
    return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
}

bool InRange(float value, float f)
{
    // Tests 0 <= value / f <= 1 without dividing, which is why the sign of f picks the comparison.
    // With f at 0 only a value of 0 passes, so collinear segments pass and parallel ones that lie
    // apart fail.
    return f > 0.0f ? (value >= 0.0f && value <= f) : (value >= f && value <= 0.0f);
}

bool CrossTerms::InBothRanges() const
{
    // The second value divided by f is the fraction along the second segment.
    return InRange(d, f) && InRange(cy * ax - cx * ay, f);
}

} // namespace

float Math_FastSin(float angle)
{
    return Tables().sine[TrigIndex(angle)];
}

float Math_FastCos(float angle)
{
    return Tables().cosine[TrigIndex(angle)];
}

void Math_FastSinCos(float angle, float* sine, float* cosine)
{
    const MathTables& t = Tables();
    const int index = TrigIndex(angle);
    *sine = t.sine[index];
    *cosine = t.cosine[index];
}

float Math_FastAtan2(float y, float x)
{
    // Handled before the ratios, as is x == 0 below. A negative zero compares equal to zero, so it
    // also gives pi for negative x.
    if (y == 0.0f)
        return x > 0.0f ? 0.0f : kPi;
    if (x == 0.0f)
        return y > 0.0f ? kHalfPi : -kHalfPi;
    // Equal magnitudes take the second form of each quadrant.
    if (x > 0.0f)
    {
        // The smaller magnitude goes on top to keep the ratio within the table. For y = 2, x = 1
        // the result is pi/2 - 0.4636, about 1.1071.
        if (y > 0.0f)
            return x > y ? AtanOfRatio(y, x) : kHalfPi - AtanOfRatio(x, y);
        return x > -y ? -AtanOfRatio(-y, x) : AtanOfRatio(x, -y) - kHalfPi;
    }
    if (y > 0.0f)
        return -x > y ? kPi - AtanOfRatio(y, -x) : AtanOfRatio(-x, y) + kHalfPi;
    return -x > -y ? AtanOfRatio(-y, -x) - kPi : -kHalfPi - AtanOfRatio(-x, -y);
}

float Math_FastSqrt(float x)
{
    // The negated test also sends NaN to 0.
    if (!(x > 0.0f))
        return 0.0f;
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF) - 127;
    // An odd exponent lends one factor of two to the mantissa so that the rest halves evenly. For
    // 9, the exponent is 3 and the index 16 + 128 = 144, the entry for 2.25; its root 1.5 with
    // half = 1 gives 3.
    const uint32_t index = ((bits >> 16) & 0x7F) + ((exponent & 1) ? 128u : 0u);
    const int32_t half = exponent >> 1; // arithmetic shift: floor(e / 2)
    const uint32_t result = (static_cast<uint32_t>(half + 127) << 23) | Tables().sqrtMantissa[index];
    return std::bit_cast<float>(result);
}

float Math_Floor(float value)
{
    return FloorOf(value);
}

int32_t Math_TruncToInt(float value)
{
    if (!(value == value))
        return 0;
    // This is the largest float below 2^31, so it and everything above it saturate.
    if (value >= 2147483520.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

int32_t Math_FloorToInt(float value)
{
    return IntegralToInt(FloorOf(value));
}

float Math_Ceil(float value)
{
    return CeilOf(value);
}

int32_t Math_CeilToInt(float value)
{
    return IntegralToInt(CeilOf(value));
}

uint32_t Math_BitLength(uint32_t value)
{
    return static_cast<uint32_t>(std::bit_width(value));
}

float Math_Clamp(float value, float low, float high)
{
    return ClampOf(value, low, high);
}

float Math_LerpRound(float a, float b, float t)
{
    return std::rint(a + (b - a) * t);
}

float Math_Ease(float t, float k1, float k2)
{
    // The distance covered while accelerating. The factor 2/pi makes the speed reach exactly 1 at
    // k1, so the phases join smoothly; the final division scales the total distance to 1. With k1
    // = 0.25, k2 = 0.75 and t = 0.5, 0.40915 / 0.81831 gives 0.5.
    const float rise = k1 * kTwoOverPi;
    float f;
    if (t < k1)
        f = rise * (Math_FastSin(t / k1 * kHalfPi - kHalfPi) + 1.0f);
    else if (t > k2)
        f = rise + (k2 - k1) + (1.0f - k2) * kTwoOverPi * Math_FastSin((t - k2) / (1.0f - k2) * kHalfPi);
    else
        f = rise + t - k1;
    return f / (rise + (k2 - k1) + (1.0f - k2) * kTwoOverPi);
}

float Math_EaseBlend(float t, float k)
{
    // k must not exceed 0.5, or k1 would pass k2.
    return Math_Ease(t, k, 1.0f - k);
}

int Math_SegmentIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                          float* y)
{
    // Extents first; touching extents overlap.
    float d;
    float f;
    if (!Math_SegmentCrossTerms(x1, y1, x2, y2, x3, y3, x4, y4, &d, &f))
        return 0;
    return CrossTerms(x1, y1, x2, y2, x3, y3, x4, y4).WriteCrossing(x1, y1, x, y);
}

bool Math_SegmentCrossTerms(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* d,
                            float* f)
{
    // Needed for collinear segments that lie apart: their cross terms are all 0 and would pass the
    // range tests. On false, d and f are not written.
    if (!ExtentsOverlap(x1, x2, x3, x4) || !ExtentsOverlap(y1, y2, y3, y4))
        return false;
    const CrossTerms c(x1, y1, x2, y2, x3, y3, x4, y4);
    if (!c.InBothRanges())
        return false;
    *d = c.d;
    *f = c.f;
    return true;
}

int Math_SolveQuadratic(float c, float b, float roots[2])
{
    const float h = b / 2.0f;
    const float q = h * h - c;
    // Tested before the sign, so a discriminant just below zero still yields a root. Only roots[0]
    // is written in this case.
    if (q > -0.00001f && q < 0.00001f)
    {
        roots[0] = -h;
        return 1;
    }
    if (q < 0.0f)
        return 0;
    const float root = std::sqrt(q);
    // The larger root comes first: c = 6, b = -5 gives h = -2.5 and q = 0.25, hence 3 and 2.
    roots[0] = root - h;
    roots[1] = -root - h;
    return 2;
}

float Math_MinOf(const float* values, uint32_t count)
{
    if (count == 0)
        return 0.0f;
    float smallest = values[0];
    for (uint32_t i = 1; i < count; ++i)
        smallest = std::min(smallest, values[i]);
    return smallest;
}

int Math_LineIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                       float* y)
{
    // Without the extent and range tests, the crossing may lie outside both point pairs.
    const CrossTerms c(x1, y1, x2, y2, x3, y3, x4, y4);
    return c.WriteCrossing(x1, y1, x, y);
}

bool Math_SegmentNearPoint(const Vector2D& origin, float length, const Vector2D& unitDirection, const Vector2D& centre,
                           float radius, Vector2D* normal, float* distance, float* along)
{
    Vector2D toCentre;
    toCentre.Subtract(centre, origin);
    // The projection of the centre on the line, a true distance only if unitDirection has length
    // 1.
    const float p = Vector2D::Dot(toCentre, unitDirection);
    if (!(p > -radius && p < length + radius))
        return false;
    const float radiusSq = radius * radius;
    const float centreSq = Vector2D::Dot(toCentre, toCentre);
    // Squared distance from the centre to the infinite line, by Pythagoras. Origin (0,0),
    // direction (1,0) and centre (4,3) give p = 4 and h = 25 - 16 = 9.
    const float h = centreSq - p * p;
    if (!(h < radiusSq))
        return false;

    Vector2D n;
    float dist;
    float at;
    if (p >= 0.0f && p < length)
    {
        // The answer is already known here, so a caller wanting only yes or no skips the square
        // roots.
        if (!normal && !distance && !along)
            return true;
        at = p;
        const Vector2D nearest{origin.x + unitDirection.x * at, origin.y + unitDirection.y * at};
        if (h > 0.0001f)
        {
            n.Subtract(centre, nearest);
            // The length must be taken before n is normalised.
            dist = Vector2D::Length(n);
            n = dist == 0.0f ? Vector2D{1.0f, 0.0f} : Vector2D::Normalised(n);
        }
        else
        {
            // The centre lies on the line: any side will do, take the left.
            dist = 0.0f;
            n = Vector2D::Normalised(Vector2D{unitDirection.y, -unitDirection.x});
            if (n.x == 0.0f && n.y == 0.0f)
                n = Vector2D{0.0f, 1.0f};
        }
    }
    else if (centreSq < radiusSq)
    {
        // The origin is inside the circle.
        n = Vector2D::Normalised(toCentre);
        dist = Vector2D::Length(toCentre);
        at = 0.0f;
    }
    else
    {
        const Vector2D end{origin.x + unitDirection.x * length, origin.y + unitDirection.y * length};
        n.Subtract(centre, end);
        // For a centre behind the origin the far end is farther still, so this test rejects it;
        // only a centre beyond the end can pass.
        if (!(Vector2D::Dot(n, n) < radiusSq))
            return false;
        dist = Vector2D::Length(n);
        n = (n.x == 0.0f && n.y == 0.0f) ? Vector2D{1.0f, 0.0f} : Vector2D::Normalised(n);
        at = length;
    }
    if (normal)
        *normal = n;
    if (distance)
        *distance = dist;
    if (along)
        *along = at;
    return true;
}
