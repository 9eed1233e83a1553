#include "images/CFrameInterface.h"

#include "foundation/Vector2D.h"

IMPLEMENT_ABSTRACT_CLASS(CFrameInterface, CObject, 2.0f, nullptr);

const CColor ColorBlack(0, 0, 0, 255);
const CColor ColorWhite(255, 255, 255, 255);
const CColor ColorTransparent(0, 0, 0, 0);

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
