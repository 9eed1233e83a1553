#pragma once
// The 2-D point and vector of the math, polygon and collision code.

struct Vector2D
{
    float x;
    float y;

    static float Dot(const Vector2D& a, const Vector2D& b);
    // Exact root of x^2 + y^2 (not the table root).
    static float Length(const Vector2D& v);
    // v scaled to length 1; a zero vector stays as it is.
    static Vector2D Normalised(Vector2D v);

    // this = a - b
    void Subtract(const Vector2D& a, const Vector2D& b);
    void Negate();
};
