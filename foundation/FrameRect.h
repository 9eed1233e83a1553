#pragma once
// Integer rectangle of frames and polygon bounds; right and bottom are
// exclusive. The clipping helpers are shared by frames, proxies and play
// code.
#include <cstdint>

struct FrameRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    void Set(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom)
    {
        left = newLeft;
        top = newTop;
        right = newRight;
        bottom = newBottom;
    }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Right and bottom exclusive.
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Whether other lies wholly inside.
    bool Contains(const FrameRect& other) const
    {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    // Whether the two share a pixel (an empty one shares none).
    bool Meets(const FrameRect& other) const
    {
        return !IsEmpty() && !other.IsEmpty() && left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
    int32_t GetWidth() const { return right - left; }
    int32_t GetHeight() const { return bottom - top; }
    // Widens the rectangle to cover other: an empty one takes other, and an
    // empty other changes nothing.
    void Include(const FrameRect& other)
    {
        if (other.IsEmpty())
            return;
        if (IsEmpty())
        {
            *this = other;
            return;
        }
        Set(left < other.left ? left : other.left, top < other.top ? top : other.top,
            right > other.right ? right : other.right, bottom > other.bottom ? bottom : other.bottom);
    }
    bool operator==(const FrameRect&) const = default;
    void Offset(int32_t dx, int32_t dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
};

// Intersects r with clip in place (edges in the order top, bottom, left,
// right); false when nothing is left.
bool ClipRect(const FrameRect* clip, FrameRect* r);

// Clips destination against clip and moves the matching edges of source by
// the same amounts, so both keep the same size.
bool ClipRectPair(const FrameRect* clip, FrameRect* source, FrameRect* destination);

// The clips below for a segment with an end outside the rectangle.
bool ClipLineReachingOut(const FrameRect* clip, int* x1, int* y1, int* x2, int* y2);
bool ClipSubPixelLineReachingOut(const float clip[4], float* x1, float* y1, float* x2, float* y2);

// Clips a segment to the rectangle (a point is inside when left <= x < right
// and top <= y < bottom); false when nothing of it is inside. The points are
// written back only on success. A segment wholly inside passes unchanged
// without a call: an outline's many short segments mostly are.
inline bool ClipLineToRect(const FrameRect* clip, int* x1, int* y1, int* x2, int* y2)
{
    return (clip->Contains(*x1, *y1) && clip->Contains(*x2, *y2)) || ClipLineReachingOut(clip, x1, y1, x2, y2);
}

// The same for float end points; clip holds left, top, right, bottom.
inline bool ClipSubPixelLine(const float clip[4], float* x1, float* y1, float* x2, float* y2)
{
    const auto inside = [clip](float x, float y) { return x >= clip[0] && x < clip[2] && y >= clip[1] && y < clip[3]; };
    return (inside(*x1, *y1) && inside(*x2, *y2)) || ClipSubPixelLineReachingOut(clip, x1, y1, x2, y2);
}
