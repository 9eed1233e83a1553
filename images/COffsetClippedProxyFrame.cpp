/*
 * Passes drawing and pixel reads on to a target frame after subtracting an offset and cutting to a
 * clip area. The overrides work out ClipArea afresh from the stored clip rectangle and the
 * target's current rectangle, and call the target only if something is left. The rectangle queries
 * go the other way and add the offset back. A target must be set before drawing; because SetTarget
 * replaces the clip rectangle and SetClipRect uses the current offset, the working order is
 * SetTarget, SetOffset, SetClipRect.
 */
#include "images/COffsetClippedProxyFrame.h"

#include "foundation/FrameRect.h"

IMPLEMENT_CLASS(COffsetClippedProxyFrame, CProxyFrame, 1.0f, nullptr);

COffsetClippedProxyFrame::COffsetClippedProxyFrame()
{
    ConstructOwnPropertyValues();
}

COffsetClippedProxyFrame::COffsetClippedProxyFrame(CFrameInterface* target)
{
    ConstructOwnPropertyValues();
    // During construction this runs this class's SetTarget, not an override in a derived class.
    SetTarget(target);
}

COffsetClippedProxyFrame::~COffsetClippedProxyFrame()
{
    DestructOwnPropertyValues();
}

void COffsetClippedProxyFrame::SetTarget(CFrameInterface* target)
{
    CProxyFrame::SetTarget(target);
    // The target is read at once, so it must not be null. Its rectangle is already in the target's
    // coordinates, so no offset is applied.
    target->GetRect(&m_clip);
}

void COffsetClippedProxyFrame::SetClipRect(const FrameRect* rect)
{
    m_clip = *rect;
    // With an offset of (10, 20), a rectangle starting at (15, 25) is kept as starting at (5, 5).
    m_clip.Offset(-m_dx, -m_dy);
}

FrameRect COffsetClippedProxyFrame::ClipArea()
{
    FrameRect bounds;
    m_target->GetRect(&bounds);
    FrameRect area = m_clip;
    // A miss becomes zero width and height, so callers need no separate flag for it.
    if (!ClipRect(&bounds, &area))
        area.Set(m_clip.left, m_clip.top, m_clip.left, m_clip.top);
    return area;
}

bool COffsetClippedProxyFrame::Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect,
                                    CBlitType* type)
{
    // The caller's rectangle is moved in place and stays moved, even when false is returned, so it
    // must be set again before another call.
    destRect->Offset(-m_dx, -m_dy);
    const FrameRect clip = ClipArea();
    if (!ClipRectPair(&clip, sourceRect, destRect))
        return false;
    return m_target->Blit(source, sourceRect, destRect, type);
}

void COffsetClippedProxyFrame::FillRect(const FrameRect* rect, const CColor& color)
{
    FrameRect moved = *rect;
    moved.Offset(-m_dx, -m_dy);
    const FrameRect clip = ClipArea();
    if (ClipRect(&clip, &moved))
        m_target->FillRect(&moved, color);
}

void COffsetClippedProxyFrame::ShadeRect(const FrameRect* rect, const CPalette* shadeTable)
{
    FrameRect moved = *rect;
    moved.Offset(-m_dx, -m_dy);
    const FrameRect clip = ClipArea();
    if (ClipRect(&clip, &moved))
        m_target->ShadeRect(&moved, shadeTable);
}

bool COffsetClippedProxyFrame::ClearRectOnTarget(FrameRect* rect)
{
    rect->Offset(-m_dx, -m_dy);
    const FrameRect clip = ClipArea();
    if (!ClipRect(&clip, rect))
        return false;
    // After true, the caller's rectangle holds the area of the target that was handed to
    // ClearRect.
    m_target->ClearRect(rect);
    return true;
}

void COffsetClippedProxyFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor& color)
{
    x1 -= m_dx;
    x2 -= m_dx;
    y1 -= m_dy;
    y2 -= m_dy;
    const FrameRect clip = ClipArea();
    if (ClipLineToRect(&clip, &x1, &y1, &x2, &y2))
        m_target->DrawLine(x1, y1, x2, y2, color);
}

void COffsetClippedProxyFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color)
{
    const SubPixelSegment segment{x1, y1, x2, y2};
    // A single line goes through the run version, so both share one way of moving and clipping.
    DrawLinesSubPixel(&segment, 1, color);
}

void COffsetClippedProxyFrame::DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color)
{
    const float dx = float(m_dx);
    const float dy = float(m_dy);
    // Taken once for the whole run, not once per segment.
    const FrameRect clip = ClipArea();
    const float area[4] = {float(clip.left), float(clip.top), float(clip.right), float(clip.bottom)};
    ForEachSubPixelRun(
        count,
        [&](uint32_t i, SubPixelSegment& s) {
            s = segments[i];
            s.x1 -= dx;
            s.x2 -= dx;
            s.y1 -= dy;
            s.y2 -= dy;
            // False drops the segment and its slot is used again, so the target sees kept segments
            // only: 130 kept ones arrive as runs of 64, 64 and 2.
            return ClipSubPixelLine(area, &s.x1, &s.y1, &s.x2, &s.y2);
        },
        [&](const SubPixelSegment* run, uint32_t n) { m_target->DrawLinesSubPixel(run, n, color); });
}

void COffsetClippedProxyFrame::SetPixel(int x, int y, const CColor& color)
{
    if (ClipArea().Contains(x - m_dx, y - m_dy))
        m_target->SetPixel(x - m_dx, y - m_dy, color);
}

uint32_t COffsetClippedProxyFrame::GetPixel(int x, int y)
{
    return ClipArea().Contains(x - m_dx, y - m_dy) ? m_target->GetPixel(x - m_dx, y - m_dy) : 0;
}

bool COffsetClippedProxyFrame::GetPixelColor(int x, int y, CColor* out)
{
    // Outside the clip area the target is not asked and out is left untouched.
    return ClipArea().Contains(x - m_dx, y - m_dy) && m_target->GetPixelColor(x - m_dx, y - m_dy, out);
}

bool COffsetClippedProxyFrame::IsPixelOpaque(int x, int y)
{
    return ClipArea().Contains(x - m_dx, y - m_dy) && m_target->IsPixelOpaque(x - m_dx, y - m_dy);
}

void COffsetClippedProxyFrame::GetChangeableRect(FrameRect* out)
{
    const FrameRect clip = ClipArea();
    m_target->GetChangeableRect(out);
    // Both rectangles are in the target's coordinates here, so the cut has to come before the
    // offset is added.
    if (!ClipRect(&clip, out))
        out->Set(clip.left, clip.top, clip.left, clip.top);
    out->Offset(m_dx, m_dy);
}

void COffsetClippedProxyFrame::GetRect(FrameRect* out)
{
    *out = ClipArea();
    out->Offset(m_dx, m_dy);
}
