#include "foundation/Direction2D.h"

#include "foundation/FrameRect.h"
#include "foundation/Math.h"

void Direction2D::SetFromPoints(const Vector2D& from, const Vector2D& to)
{
    Vector2D v;
    v.Subtract(to, from);
    SetFromVector(v);
}

bool Direction2D::SetFromVector(const Vector2D& v)
{
    vector = v;
    length = Vector2D::Length(v);
    unit = v;
    if (length == 0.0f)
        return false;
    unit.x = v.x / length;
    unit.y = v.y / length;
    return true;
}

namespace
{

// Moves the far edge of one axis by the move plus a pixel, the near edge by
// one pixel.
void GrowAxis(float unitComponent, float length, int32_t& low, int32_t& high)
{
    if (unitComponent > 0.0f)
    {
        high += Math_CeilToInt(length * unitComponent + 1.0f);
        low -= 1;
    }
    else
    {
        low -= Math_CeilToInt(-unitComponent * length + 1.0f);
        high += 1;
    }
}

} // namespace

void Direction2D::GrowRect(FrameRect& rect) const
{
    GrowAxis(unit.x, length, rect.left, rect.right);
    GrowAxis(unit.y, length, rect.top, rect.bottom);
}
