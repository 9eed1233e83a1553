/*
 * Forwards drawing and pixel reads to a target with the offset subtracted, and gives the target's
 * rectangles back with it added, so a caller can work wholly in the moved coordinates. No clipping
 * is done here. The target must be set before any of these calls, as none of them tests it for
 * null.
 */
#include "images/COffsetProxyFrame.h"

IMPLEMENT_CLASS(COffsetProxyFrame, CProxyFrame, 0.0f, nullptr);

COffsetProxyFrame::COffsetProxyFrame()
{
    ConstructOwnPropertyValues();
}

COffsetProxyFrame::~COffsetProxyFrame()
{
    DestructOwnPropertyValues();
}

bool COffsetProxyFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    // Moves the caller's own rectangle: with an x offset of 10, a left side of 30 reaches the
    // target as 20 and is not moved back afterwards.
    destRect->Offset(-m_x, -m_y);
    return m_target->Blit(source, sourceRect, destRect, type);
}

void COffsetProxyFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    FrameRect moved = *rect;
    moved.Offset(-m_x, -m_y);
    m_target->FillRect(&moved, color);
}

void COffsetProxyFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    FrameRect moved = *rect;
    moved.Offset(-m_x, -m_y);
    m_target->ShadeRect(&moved, shadeTable);
}

bool COffsetProxyFrame::ClearRectOnTarget(FrameRect* rect)
{
    // Working on a copy keeps the caller's rectangle as it was; the result is true whatever the
    // rectangle covers.
    FrameRect moved = *rect;
    moved.Offset(-m_x, -m_y);
    m_target->ClearRect(&moved);
    return true;
}

void COffsetProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    m_target->DrawLine(x1 - m_x, y1 - m_y, x2 - m_x, y2 - m_y, color);
}

void COffsetProxyFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    const float dx = float(m_x);
    const float dy = float(m_y);
    m_target->DrawLineSubPixel(x1 - dx, y1 - dy, x2 - dx, y2 - dy, color);
}

void COffsetProxyFrame::SetPixel(int x, int y, const CColor& color)
{
    m_target->SetPixel(x - m_x, y - m_y, color);
}

uint32_t COffsetProxyFrame::GetPixel(int x, int y)
{
    return m_target->GetPixel(x - m_x, y - m_y);
}

bool COffsetProxyFrame::GetPixelColor(int x, int y, CColor* out)
{
    return m_target->GetPixelColor(x - m_x, y - m_y, out);
}

bool COffsetProxyFrame::IsPixelOpaque(int x, int y)
{
    return m_target->IsPixelOpaque(x - m_x, y - m_y);
}

void COffsetProxyFrame::GetChangeableRect(FrameRect* out)
{
    m_target->GetChangeableRect(out);
    // The target fills out first, in its own coordinates; only then can it be moved.
    out->Offset(m_x, m_y);
}

void COffsetProxyFrame::GetRect(FrameRect* out)
{
    m_target->GetRect(out);
    out->Offset(m_x, m_y);
}
