#pragma once
// A displacement with its unit vector and length, as the swept collision
// reads it.
#include "foundation/Vector2D.h"

struct FrameRect;

struct Direction2D
{
    Vector2D vector;
    Vector2D unit; // vector / length; equal to vector when the length is 0
    float length;

    void SetFromPoints(const Vector2D& from, const Vector2D& to);
    // True when the vector's length is greater than zero.
    bool SetFromVector(const Vector2D& v);

    // Widens rect to cover the move, with a pixel of margin on each side.
    void GrowRect(FrameRect& rect) const;
};
