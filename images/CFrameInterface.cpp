#include "images/CFrameInterface.h"

#include <algorithm>
#include <cmath>

#include "foundation/Vector2D.h"

IMPLEMENT_ABSTRACT_CLASS(CFrameInterface, CObject, 2.0f, nullptr);

const CColor ColorBlack(0, 0, 0, 255);
const CColor ColorWhite(255, 255, 255, 255);
const CColor ColorTransparent(0, 0, 0, 0);

namespace
{
// Beyond any frame's side, well inside what an int32_t holds.
constexpr float kFarLineCoordinate = 1.0e9f;
} // namespace

bool SubPixelLineReach(const SubPixelSegment& segment, FrameRect* reach)
{
    const auto [x1, y1, x2, y2] = segment;
    // The line drawer draws nothing for a coordinate that is not a number
    // or infinite; so nothing is reached, and no such value becomes a whole
    // number below.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    // Far ends are drawn cut to the frame and what lies beyond its sides is
    // clipped away, so they are held to a range whole numbers keep. The far
    // value is whole, so holding before rounding rounds alike; the
    // conversion truncates toward zero, and a step the other way makes it
    // round down (or up).
    const auto down = [](float v) {
        const float held = std::clamp(v, -kFarLineCoordinate, kFarLineCoordinate);
        const int32_t t = int32_t(held);
        return float(t) > held ? t - 1 : t;
    };
    const auto up = [](float v) {
        const float held = std::clamp(v, -kFarLineCoordinate, kFarLineCoordinate);
        const int32_t t = int32_t(held);
        return float(t) < held ? t + 1 : t;
    };
    *reach = FrameRect{down(std::min(x1, x2)) - 1, down(std::min(y1, y2)) - 1, up(std::max(x1, x2) + 1.0f) + 1,
                       up(std::max(y1, y2) + 1.0f) + 1};
    return true;
}

CFrameInterface::CFrameInterface()
{
    ConstructOwnPropertyValues();
}

CFrameInterface::~CFrameInterface()
{
    DestructOwnPropertyValues();
}

bool CFrameInterface::ReservedBlit(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                   uint32_t, uint32_t)
{
    return false;
}

uint32_t CFrameInterface::ReservedQuery(uint32_t)
{
    return 0;
}

void CFrameInterface::GetChangeableRect(FrameRect* out)
{
    GetRect(out);
}

CFrameInterface* CFrameInterface::GetUnderlyingFrame()
{
    return this;
}

CPalette* CFrameInterface::GetPalette()
{
    return nullptr;
}

bool CFrameInterface::ReservedFlag()
{
    return false;
}

uint32_t CFrameInterface::ReservedQuery2(uint32_t)
{
    return 0;
}

uint32_t CFrameInterface::ReservedQuery3(uint32_t)
{
    return 0;
}

bool CFrameInterface::DrawAt(CFrameInterface* source, int x, int y, CBlitType* type)
{
    FrameRect sourceRect;
    source->GetRect(&sourceRect);
    FrameRect destRect = sourceRect;
    destRect.Offset(x, y);
    return Blit(source, &sourceRect, &destRect, type);
}

void CFrameInterface::FillRectXY(int x1, int y1, int x2, int y2, const CColor& color)
{
    const FrameRect rect{x1, y1, x2, y2};
    FillRect(&rect, color);
}

void CFrameInterface::DrawRectOutline(const FrameRect* rect, const CColor& color)
{
    DrawBevelRect(rect, color, color);
}

void CFrameInterface::DrawRectOutlineXY(int x1, int y1, int x2, int y2, const CColor& color)
{
    const FrameRect rect{x1, y1, x2, y2};
    DrawRectOutline(&rect, color);
}

void CFrameInterface::DrawBevelRect(const FrameRect* rect, const CColor& first, const CColor& second)
{
    const int right = rect->right - 1;
    const int bottom = rect->bottom - 1;
    DrawLine(rect->left, rect->top, right, rect->top, first);
    DrawLine(rect->left, bottom, right, bottom, second);
    DrawLine(rect->left, rect->top, rect->left, bottom, first);
    DrawLine(right, rect->top, right, bottom, second);
}

void CFrameInterface::DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color)
{
    for (uint32_t i = 0; i < count; ++i)
        DrawLineSubPixel(segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2, color);
}

void CFrameInterface::DrawLineBetween(const Vector2D* a, const Vector2D* b, const CColor& color)
{
    DrawLineSubPixel(a->x, a->y, b->x, b->y, color);
}

void CFrameInterface::ShadeRectXY(int x1, int y1, int x2, int y2, const CPalette* table)
{
    if (x1 > x2 || y1 > y2)
        return;
    const FrameRect rect{x1, y1, x2, y2};
    ShadeRect(&rect, table);
}
