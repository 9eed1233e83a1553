#pragma once
// Angles of play: radians, 0 pointing right, growing towards the bottom of
// the screen (screen y points down).
#include "foundation/Math.h"

inline constexpr float kPlayPi = 3.14159265358979f;
inline constexpr float kPlayTwoPi = 6.28318530717959f;

// The direction of (x, y) from the fast arctangent, brought into [0, 2 pi).
inline float PlayDirectionAngle(float y, float x)
{
    float a = Math_FastAtan2(y, x);
    if (a < 0.0f)
        a += kPlayTwoPi;
    if (a >= kPlayTwoPi)
        a -= kPlayTwoPi;
    return a;
}
