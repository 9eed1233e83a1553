#pragma once
// Fast table-driven trigonometry and square root, rounding helpers, easing
// and 2-D line geometry. All arithmetic is single precision in float so the
// results are the same on every machine.
#include <cstdint>

struct Vector2D;

// Angles in radians. The tables are built on the first call of any table
// function; lookups do not interpolate (4000 steps per turn).
float Math_FastSin(float angle);
float Math_FastCos(float angle);
void Math_FastSinCos(float angle, float* sine, float* cosine);
// Result in [-pi, pi]; (0, 0) gives pi.
float Math_FastAtan2(float y, float x);
// 7 significant mantissa bits, for distance estimates; 0 for x <= 0.
float Math_FastSqrt(float x);

// Floor and ceiling through round-to-nearest; values outside the 32-bit
// range (and NaN) give INT32_MIN, as the processor's conversion does.
int32_t Math_FloorToInt(float value);
// Truncation toward zero, held inside the 32-bit range (NaN gives 0).
int32_t Math_TruncToInt(float value);
float Math_Floor(float value);
int32_t Math_CeilToInt(float value);
float Math_Ceil(float value);

// Number of significant bits: 0 for 0, 9 for 256, 32 for 2^31.
uint32_t Math_BitLength(uint32_t value);
float Math_Clamp(float value, float low, float high);
// a + (b - a) * t rounded to the nearest whole number (half to even).
float Math_LerpRound(float a, float b, float t);

// Ease-in/ease-out: sinusoidal acceleration over [0, k1], constant speed
// to k2, sinusoidal deceleration to 1. t, k1, k2 in [0, 1], k1 <= k2.
float Math_Ease(float t, float k1, float k2);
float Math_EaseBlend(float t, float k);

// Segment (x1,y1)-(x2,y2) against segment (x3,y3)-(x4,y4): 0 no crossing,
// 1 crossing written to (x, y), 2 parallel or collinear (nothing written).
int Math_SegmentIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                          float* y);
// The same for the infinite lines: 1 or 2, never 0.
int Math_LineIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* x,
                       float* y);
// The tests of Math_SegmentIntersect before its parallel band: false when
// the segments cannot cross; else the crossing lies at the fraction d / f
// of the first segment (f may be near 0 for parallel segments).
bool Math_SegmentCrossTerms(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float* d,
                            float* f);
// Real roots of s^2 + b s + c = 0 (0, 1 or 2); a discriminant within
// 0.00001 of zero counts as the double root.
int Math_SolveQuadratic(float c, float b, float roots[2]);
// The smallest of count values; 0 when count is 0.
float Math_MinOf(const float* values, uint32_t count);

// Whether the segment from origin along unitDirection for length passes
// closer than radius to centre. On true, each non-null output receives the
// unit normal from the segment's nearest point towards the centre, the
// distance from that point, and how far along the segment the point lies.
bool Math_SegmentNearPoint(const Vector2D& origin, float length, const Vector2D& unitDirection, const Vector2D& centre,
                           float radius, Vector2D* normal, float* distance, float* along);
