/*
 * Cuts rectangles and line segments to a clip rectangle, working on the caller's values in place.
 * Rectangles are trimmed edge by edge, and a paired source rectangle moves by the same amounts.
 * Segments go through one template for int and float: OutCode marks the edges each end lies
 * beyond, ClipLine settles the plain cases from those marks, and MoveEndPoint moves an end that is
 * outside.
 */
#include "foundation/FrameRect.h"

#include <cmath>
#include <type_traits>

bool ClipRectPair(const FrameRect* clip, FrameRect* source, FrameRect* destination)
{
    FrameRect* r = destination;
    if (r->top < clip->top)
    {
        // With the clip's top at 5 and r's at 2, the source's top grows by 3. This must come
        // first, while r->top still holds the old edge.
        source->top += clip->top - r->top;
        r->top = clip->top;
        // Tested only after an edge moved; on false both rectangles keep the edges moved so far.
        if (r->top >= r->bottom)
            return false;
    }
    if (r->bottom > clip->bottom)
    {
        source->bottom += clip->bottom - r->bottom;
        r->bottom = clip->bottom;
        if (r->bottom <= r->top)
            return false;
    }
    if (r->left < clip->left)
    {
        source->left += clip->left - r->left;
        r->left = clip->left;
        if (r->left >= r->right)
            return false;
    }
    if (r->right > clip->right)
    {
        source->right += clip->right - r->right;
        r->right = clip->right;
        return r->right > r->left;
    }
    return true;
}

bool ClipRect(const FrameRect* clip, FrameRect* r)
{
    // The pair form with a source nobody reads.
    FrameRect unused = *r;
    return ClipRectPair(clip, &unused, r);
}

namespace
{
// Outcode bits: above, right, below, left.
template <class T>
uint32_t OutCode(T left, T top, T right, T bottom, T x, T y)
{
    // For a clip of 0, 0, 10, 10 the point (12, -1) gives 2 | 1 = 3.
    uint32_t code = 0;
    if (y < top)
        code |= 1;
    if (x >= right)
        code |= 2;
    if (y >= bottom)
        code |= 4;
    if (x < left)
        code |= 8;
    return code;
}

// Moves one end point onto the edges its code names, using the other end's
// unmoved coordinates. Integer results truncate toward zero. lastX/lastY are
// right - 1 and bottom - 1 (in the float form right - 1.0 and bottom - 1.0).
template <class T>
void MoveEndPoint(T left, T top, T right, T bottom, T lastX, T lastY, uint32_t code, T& x, T& y, T ox, T oy)
{
    // ClipLine has turned away ends that share a bit, so an end of a vertical segment can only be
    // above or below. Returning here also keeps the slope's divisor from being zero.
    if (x == ox)
    {
        y = (code & 1) ? top : lastY;
        return;
    }
    // A level segment would make m zero, and the top and bottom crossings divide by m.
    if (y == oy)
    {
        x = (code & 8) ? left : lastX;
        return;
    }
    const float m = float(y - oy) / float(x - ox);
    const float c = float(y) - float(x) * m;
    const auto convert = [](float v) -> T {
        if constexpr (std::is_integral_v<T>)
            return T(std::trunc(v));
        else
            return v;
    };
    const auto inside = [&](T px, T py) { return OutCode(left, top, right, bottom, px, py) == 0; };
    T cx = x;
    T cy = y;
    // An end beyond a corner may need its second edge. From (-4, -2) to (4, 6) with a clip of 0,
    // 0, 10, 10, the top gives (-2, 0), still outside, and the left edge then gives (0, 2).
    if (code & 1)
    {
        cy = top;
        cx = convert((float(top) - c) / m);
        if (inside(cx, cy))
        {
            x = cx;
            y = cy;
            return;
        }
    }
    if (code & 2)
    {
        cx = lastX;
        cy = convert(float(cx) * m + c);
        if (inside(cx, cy))
        {
            x = cx;
            y = cy;
            return;
        }
    }
    if (code & 4)
    {
        cy = lastY;
        cx = convert((float(cy) - c) / m);
        if (inside(cx, cy))
        {
            x = cx;
            y = cy;
            return;
        }
    }
    if (code & 8)
    {
        cx = left;
        cy = convert(float(cx) * m + c);
    }
    // No candidate inside: the last one stays and the caller rejects it.
    x = cx;
    y = cy;
}

template <class T>
bool ClipLine(T left, T top, T right, T bottom, T lastX, T lastY, T* x1, T* y1, T* x2, T* y2)
{
    const uint32_t code1 = OutCode(left, top, right, bottom, *x1, *y1);
    const uint32_t code2 = OutCode(left, top, right, bottom, *x2, *y2);
    if ((code1 | code2) == 0)
        return true;
    // A shared bit puts both ends beyond the same edge, so nothing between them can be inside.
    if (code1 & code2)
        return false;
    T ax = *x1, ay = *y1, bx = *x2, by = *y2;
    if (code1)
        MoveEndPoint(left, top, right, bottom, lastX, lastY, code1, ax, ay, *x2, *y2);
    if (code2)
        MoveEndPoint(left, top, right, bottom, lastX, lastY, code2, bx, by, *x1, *y1);
    // Ends beyond different edges can still pass a corner by: (-6, 2) to (2, -6) misses 0, 0, 10,
    // 10 and is refused here.
    if (OutCode(left, top, right, bottom, ax, ay) || OutCode(left, top, right, bottom, bx, by))
        return false;
    *x1 = ax;
    *y1 = ay;
    *x2 = bx;
    *y2 = by;
    return true;
}
} // namespace

bool ClipLineReachingOut(const FrameRect* clip, int* x1, int* y1, int* x2, int* y2)
{
    return ClipLine<int>(clip->left, clip->top, clip->right, clip->bottom, clip->right - 1, clip->bottom - 1, x1, y1,
                         x2, y2);
}

bool ClipSubPixelLineReachingOut(const float clip[4], float* x1, float* y1, float* x2, float* y2)
{
    return ClipLine<float>(clip[0], clip[1], clip[2], clip[3], clip[2] - 1.0f, clip[3] - 1.0f, x1, y1, x2, y2);
}
