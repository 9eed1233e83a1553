/*
 * Records the rectangles that drawing calls would touch in a target frame instead of drawing them.
 * Calls with a known area go through Note, which cuts it to the target; calls that may touch the
 * whole frame go through NoteAll. Both append to m_rects, in call order and without merging
 * overlaps, and both need a target set beforehand.
 */
#include "images/CFootprintFrame.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// The box of two points widened by margin pixels each way; sides past what
// an int32_t holds are held to its range.
FrameRect PointsBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t margin)
{
    const auto hold = [](int64_t v) {
        return int32_t(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    // Right and bottom lie one past the last pixel, hence the + 1. Points (3,5) and (7,5) with
    // margin 1 give {2, 4, 9, 7}.
    return FrameRect{hold(std::min(x1, x2) - margin), hold(std::min(y1, y2) - margin),
                     hold(std::max(x1, x2) + 1 + margin), hold(std::max(y1, y2) + 1 + margin)};
}
} // namespace

void CFootprintFrame::SetTarget(CFrameInterface* target)
{
    // A null target leaves the previous one in place, since Note and NoteAll use m_target without
    // a test.
    if (target)
        CReadingProxyFrame::SetTarget(target);
}

bool CFootprintFrame::Note(FrameRect rect)
{
    // Cut in the offset space first: no side far out moves past int32_t.
    const int32_t x = m_target->GetXOffset();
    const int32_t y = m_target->GetYOffset();
    const FrameRect frame{x, y, x + int32_t(m_target->GetWidth()), y + int32_t(m_target->GetHeight())};
    if (!ClipRect(&frame, &rect) || rect.IsEmpty())
        return false;
    // Stored relative to the frame's own corner. With offset (10,20) and size 100 by 50, {0, 30,
    // 50, 80} is cut to {10, 30, 50, 70} and stored as {0, 10, 40, 50}.
    rect.Offset(-x, -y);
    m_rects.push_back(rect);
    return true;
}

uint8_t* CFootprintFrame::RawBits()
{
    // With a raw pointer a caller could write anywhere, so the whole frame is noted although null
    // is returned.
    NoteAll();
    return nullptr;
}

void CFootprintFrame::NoteAll()
{
    const FrameRect frame{0, 0, int32_t(m_target->GetWidth()), int32_t(m_target->GetHeight())};
    if (!frame.IsEmpty())
        m_rects.push_back(frame);
}

bool CFootprintFrame::Blit(CFrameInterface*, FrameRect*, FrameRect* destRect, CBlitType* type)
{
    // Without a blit type nothing is noted; otherwise the result tells whether part of destRect
    // lies in the frame.
    return type && Note(*destRect);
}

bool CFootprintFrame::BlitX(BlitXParams*)
{
    // The parameters are not examined, so the whole frame stands in for the area.
    NoteAll();
    return false;
}

bool CFootprintFrame::RenderShape2D(const Shape2D*, Shape2DOptions*)
{
    NoteAll();
    return false;
}

void CFootprintFrame::ClearRect(const FrameRect* rect)
{
    Note(*rect);
}

void CFootprintFrame::Clear()
{
    NoteAll();
}

void CFootprintFrame::Fill(const CColor&)
{
    NoteAll();
}

void CFootprintFrame::FillWithByte(uint8_t)
{
    NoteAll();
}

void CFootprintFrame::FillRect(const FrameRect* rect, const CColor&)
{
    Note(*rect);
}

uint8_t* CFootprintFrame::GetBits()
{
    return RawBits();
}

uint8_t* CFootprintFrame::GetBitsForRect(const FrameRect*)
{
    return RawBits();
}

uint8_t* CFootprintFrame::GetPlane1Bits()
{
    return RawBits();
}

uint8_t* CFootprintFrame::GetPlane2Bits()
{
    return RawBits();
}

uint8_t* CFootprintFrame::GetPlane3Bits()
{
    return RawBits();
}

uint8_t* CFootprintFrame::GetPlane4Bits()
{
    return RawBits();
}

void CFootprintFrame::DrawLine(int x1, int y1, int x2, int y2, const CColor&)
{
    Note(PointsBox(x1, y1, x2, y2, 1));
}

void CFootprintFrame::DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor&)
{
    FrameRect reach;
    // A line for which no reach is reported leaves no rectangle.
    if (SubPixelLineReach({x1, y1, x2, y2}, &reach))
        Note(reach);
}

void CFootprintFrame::DrawLinesSubPixel(const SubPixelSegment* segments, uint32_t count, const CColor& color)
{
    // One rectangle per segment, not one box around them all. The qualified call skips virtual
    // dispatch, so an override of DrawLineSubPixel in a subclass is not used here.
    for (uint32_t i = 0; i < count; ++i)
        CFootprintFrame::DrawLineSubPixel(segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2, color);
}

void CFootprintFrame::SetPixel(int x, int y, const CColor&)
{
    // Margin 0 makes a rectangle of exactly one pixel.
    Note(PointsBox(x, y, x, y, 0));
}

void CFootprintFrame::ShadeRect(const FrameRect* rect, const CPalette*)
{
    Note(*rect);
}
