/*
 * Cuts each drawing call to a clip rectangle and forwards what is left to the target frame. The
 * overrides pass m_target and m_clip to static helpers, which take any target and clip area, so
 * other proxies can share the cutting. Pixel calls test the point against m_clip directly.
 * Coordinates are passed on without an offset, since the clip is held in the target's own
 * coordinates. Choosing a target resets the clip, so SetClipRect has to come after SetTarget.
 */
#include "images/CClippedProxyFrame.h"

IMPLEMENT_CLASS(CClippedProxyFrame, CProxyFrame, 0.0f, nullptr);

CClippedProxyFrame::CClippedProxyFrame()
{
    ConstructOwnPropertyValues();
}

CClippedProxyFrame::CClippedProxyFrame(CFrameInterface* target)
{
    ConstructOwnPropertyValues();
    // Inside a constructor this call reaches this class's own SetTarget, so the clip is set as
    // well.
    SetTarget(target);
}

CClippedProxyFrame::~CClippedProxyFrame()
{
    DestructOwnPropertyValues();
}

void CClippedProxyFrame::SetTarget(CFrameInterface* target)
{
    CProxyFrame::SetTarget(target);
    // The target is used at once and so must not be null. This replaces any clip rectangle set
    // earlier.
    target->GetRect(&m_clip);
}

bool CClippedProxyFrame::BlitClipped(CFrameInterface* target, const FrameRect& clip, CFrameInterface* source,
                                     FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    // Both rectangles are cut in place, so the caller's own copies may be changed after a Blit,
    // even one that returns false.
    if (!ClipRectPair(&clip, sourceRect, destRect))
        return false;
    return target->Blit(source, sourceRect, destRect, type);
}

void CClippedProxyFrame::FillRectClipped(CFrameInterface* target, const FrameRect& clip, FrameRect rect,
                                         const CColor& color)
{
    // The rectangle came by value, so cutting it leaves the caller's unchanged, unlike in
    // ClearRectClipped.
    if (ClipRect(&clip, &rect))
        target->FillRect(&rect, color);
}

void CClippedProxyFrame::ShadeRectClipped(CFrameInterface* target, const FrameRect& clip, FrameRect rect,
                                          const CPalette* shadeTable)
{
    if (ClipRect(&clip, &rect))
        target->ShadeRect(&rect, shadeTable);
}

bool CClippedProxyFrame::ClearRectClipped(CFrameInterface* target, const FrameRect& clip, FrameRect* rect)
{
    if (!ClipRect(&clip, rect))
        return false;
    target->ClearRect(rect);
    return true;
}

void CClippedProxyFrame::DrawLineClipped(CFrameInterface* target, const FrameRect& clip, int x1, int y1, int x2, int y2,
                                         const CColor& color)
{
    // The ends are this function's own copies and are moved to the clipped segment before drawing.
    if (ClipLineToRect(&clip, &x1, &y1, &x2, &y2))
        target->DrawLine(x1, y1, x2, y2, color);
}

void CClippedProxyFrame::DrawLineSubPixelClipped(CFrameInterface* target, const FrameRect& clip, float x1, float y1,
                                                 float x2, float y2, const CColor& color)
{
    // The float clipper takes its area as left, top, right, bottom, in that order.
    const float area[4] = {float(clip.left), float(clip.top), float(clip.right), float(clip.bottom)};
    if (ClipSubPixelLine(area, &x1, &y1, &x2, &y2))
        target->DrawLineSubPixel(x1, y1, x2, y2, color);
}

bool CClippedProxyFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type)
{
    return BlitClipped(m_target, m_clip, source, sourceRect, destRect, type);
}

void CClippedProxyFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    FillRectClipped(m_target, m_clip, *rect, color);
}

void CClippedProxyFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    ShadeRectClipped(m_target, m_clip, *rect, shadeTable);
}

bool CClippedProxyFrame::ClearRectOnTarget(FrameRect* rect)
{
    return ClearRectClipped(m_target, m_clip, rect);
}

void CClippedProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    DrawLineClipped(m_target, m_clip, x1, y1, x2, y2, color);
}

void CClippedProxyFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    DrawLineSubPixelClipped(m_target, m_clip, x1, y1, x2, y2, color);
}

void CClippedProxyFrame::SetPixel(int x, int y, const CColor& color)
{
    if (m_clip.Contains(x, y))
        m_target->SetPixel(x, y, color);
}

uint32_t CClippedProxyFrame::GetPixel(int x, int y)
{
    // Outside the clip the answer is 0, which a caller cannot tell from a pixel whose value is 0.
    return m_clip.Contains(x, y) ? m_target->GetPixel(x, y) : 0;
}

bool CClippedProxyFrame::GetPixelColor(int x, int y, CColor* out)
{
    // For a point outside the clip the target is not asked, so out is left unwritten.
    return m_clip.Contains(x, y) && m_target->GetPixelColor(x, y, out);
}

bool CClippedProxyFrame::IsPixelOpaque(int x, int y)
{
    return m_clip.Contains(x, y) && m_target->IsPixelOpaque(x, y);
}

void CClippedProxyFrame::GetRect(FrameRect* out)
{
    FrameRect bounds;
    m_target->GetRect(&bounds);
    *out = m_clip;
    // With a clip of 10, 10, 50, 50 and a target of 0, 0, 30, 30 the result is 10, 10, 30, 30.
    // When they miss, the result is an empty rectangle at the clip's top left corner.
    if (!ClipRect(&bounds, out))
        out->Set(m_clip.left, m_clip.top, m_clip.left, m_clip.top);
}

void CClippedProxyFrame::GetChangeableRect(FrameRect* out)
{
    m_target->GetChangeableRect(out);
    // The target's answer is cut further here, so the result never reaches past the clip; a miss
    // gives the same empty rectangle as GetRect.
    if (!ClipRect(&m_clip, out))
        out->Set(m_clip.left, m_clip.top, m_clip.left, m_clip.top);
}

uint16_t CClippedProxyFrame::GetWidth()
{
    // The clip must be in order and less than 65536 wide, or the cast wraps: left 10 and right 5
    // would give 65531.
    return uint16_t(m_clip.right - m_clip.left);
}

uint16_t CClippedProxyFrame::GetHeight()
{
    return uint16_t(m_clip.bottom - m_clip.top);
}
