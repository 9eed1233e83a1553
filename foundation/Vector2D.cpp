/*
 * Component arithmetic on 2-D vectors, with Normalised built on Length.
 */
#include "foundation/Vector2D.h"

#include <cmath>

float Vector2D::Dot(const Vector2D& a, const Vector2D& b)
{
    return a.x * b.x + a.y * b.y;
}

float Vector2D::Length(const Vector2D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vector2D Vector2D::Normalised(Vector2D v)
{
    const float length = Length(v);
    // Keeps the division from a zero length; (3, 4) has length 5 and gives (0.6, 0.8).
    if (length != 0.0f)
    {
        v.x = v.x / length;
        v.y = v.y / length;
    }
    return v;
}

void Vector2D::Subtract(const Vector2D& a, const Vector2D& b)
{
    x = a.x - b.x;
    y = a.y - b.y;
}

void Vector2D::Negate()
{
    x = -x;
    y = -y;
}
