#include "images/COffsetClippedProxyFrame.h"

IMPLEMENT_CLASS(COffsetClippedProxyFrame, CProxyFrame, 1.0f, nullptr);

COffsetClippedProxyFrame::COffsetClippedProxyFrame()
{
    ConstructOwnPropertyValues();
}

COffsetClippedProxyFrame::COffsetClippedProxyFrame(CFrameInterface* target)
{
    ConstructOwnPropertyValues();
    SetTarget(target);
}

COffsetClippedProxyFrame::~COffsetClippedProxyFrame()
{
    DestructOwnPropertyValues();
}

void COffsetClippedProxyFrame::SetTarget(CFrameInterface* target)
{
    m_offset.SetTarget(&m_clip);
    m_clip.SetTarget(target);
    CProxyFrame::SetTarget(target);
}

void COffsetClippedProxyFrame::SetClipRect(const FrameRect* rect)
{
    FrameRect moved = *rect;
    moved.Offset(-Dx(), -Dy());
    m_clip.SetClipRect(&moved);
}

bool COffsetClippedProxyFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect,
                                    CBlitType* type)
{
    destRect->Offset(-Dx(), -Dy());
    return CClippedProxyFrame::BlitClipped(m_target, ClipArea(), source, sourceRect, destRect, type);
}

void COffsetClippedProxyFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    FrameRect moved = *rect;
    moved.Offset(-Dx(), -Dy());
    CClippedProxyFrame::FillRectClipped(m_target, ClipArea(), moved, color);
}

void COffsetClippedProxyFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    FrameRect moved = *rect;
    moved.Offset(-Dx(), -Dy());
    CClippedProxyFrame::ShadeRectClipped(m_target, ClipArea(), moved, shadeTable);
}

bool COffsetClippedProxyFrame::ClearRectOnTarget(FrameRect* rect)
{
    rect->Offset(-Dx(), -Dy());
    return CClippedProxyFrame::ClearRectClipped(m_target, ClipArea(), rect);
}

void COffsetClippedProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    CClippedProxyFrame::DrawLineClipped(m_target, ClipArea(), x1 - Dx(), y1 - Dy(), x2 - Dx(), y2 - Dy(), color);
}

void COffsetClippedProxyFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    const float dx = float(Dx());
    const float dy = float(Dy());
    CClippedProxyFrame::DrawLineSubPixelClipped(m_target, ClipArea(), x1 - dx, y1 - dy, x2 - dx, y2 - dy, color);
}

void COffsetClippedProxyFrame::SetPixel(int x, int y, const CColor& color)
{
    if (ClipArea().Contains(x - Dx(), y - Dy()))
        m_target->SetPixel(x - Dx(), y - Dy(), color);
}

uint32_t COffsetClippedProxyFrame::GetPixel(int x, int y)
{
    return ClipArea().Contains(x - Dx(), y - Dy()) ? m_target->GetPixel(x - Dx(), y - Dy()) : 0;
}

bool COffsetClippedProxyFrame::GetPixelColor(int x, int y, CColor* out)
{
    return ClipArea().Contains(x - Dx(), y - Dy()) && m_target->GetPixelColor(x - Dx(), y - Dy(), out);
}

bool COffsetClippedProxyFrame::IsPixelOpaque(int x, int y)
{
    return ClipArea().Contains(x - Dx(), y - Dy()) && m_target->IsPixelOpaque(x - Dx(), y - Dy());
}

void COffsetClippedProxyFrame::GetChangeableRect(FrameRect* out)
{
    const FrameRect clip = ClipArea();
    m_target->GetChangeableRect(out);
    if (!ClipRect(&clip, out))
        out->Set(clip.left, clip.top, clip.left, clip.top);
    out->Offset(Dx(), Dy());
}

void COffsetClippedProxyFrame::GetRect(FrameRect* out)
{
    *out = ClipArea();
    out->Offset(Dx(), Dy());
}
