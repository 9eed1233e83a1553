// The outline of a polygon in a frame; lives with the images because the
// frame interface does.
#include <algorithm>
#include <cmath>

#include "foundation/Polygon2D.h"
#include "images/CFrameInterface.h"
#include "images/CFont.h"
#include "images/PolygonLabelFont.h"
#include "images/TextAlign.h"

void Polygon2D::Draw(CFrameInterface* frame, int x, int y, const CColor& color, bool withLabels, bool skipLast) const
{
    if (m_count == 0)
        return;
    if (m_count == 1)
    {
        const int px = int(std::lrintf(m_points[0].x)) + x;
        const int py = int(std::lrintf(m_points[0].y)) + y;
        frame->SetPixel(px, py, color);
        frame->DrawRectOutlineXY(px - 5, py - 5, px + 5, py + 5, color);
        return;
    }
    const uint32_t drawnPoints = m_count - (skipLast ? 1 : 0);
    const float fx = float(x);
    const float fy = float(y);
    CFont* labelFont = withLabels ? PolygonLabel_GetFont() : nullptr;
    if (!labelFont)
    {
        // One run of segments: the frame pays its per-line work once, not
        // for each of an outline's hundreds of points. A segment well clear
        // of what the frame may change (an area redrawn) is not handed to it:
        // it would change nothing there, and an outline of hundreds of
        // points mostly lies outside a small area.
        FrameRect reach{0, 0, 0, 0};
        frame->GetChangeableRect(&reach);
        // Wider than any line's reach (SubPixelLineReach): a pixel each way
        // and the rounding of its ends.
        constexpr float kMargin = 3.0f;
        const float left = float(reach.left) - kMargin;
        const float top = float(reach.top) - kMargin;
        const float right = float(reach.right) + kMargin;
        const float bottom = float(reach.bottom) + kMargin;
        ForEachSubPixelRun(
            drawnPoints - 1,
            [&](uint32_t i, SubPixelSegment& s) {
                const Vector2D& a = m_points[i];
                const Vector2D& b = m_points[i + 1];
                s = {a.x + fx, a.y + fy, b.x + fx, b.y + fy};
                // Written so that a coordinate that is not a number is handed on.
                return !(std::max(s.x1, s.x2) < left || std::min(s.x1, s.x2) > right || std::max(s.y1, s.y2) < top ||
                         std::min(s.y1, s.y2) > bottom);
            },
            [&](const SubPixelSegment* run, uint32_t n) { frame->DrawLinesSubPixel(run, n, color); });
        return;
    }
    const int size = labelFont->GetPointSize();
    for (uint32_t i = 0; i + 1 < drawnPoints; ++i)
    {
        const Vector2D& a = m_points[i];
        const Vector2D& b = m_points[i + 1];
        frame->DrawLineSubPixel(a.x + fx, a.y + fy, b.x + fx, b.y + fy, color);
        const float half = float(size) / 2.0f;
        const int lx = int(std::lrintf(a.x + m_edges[i].normalX * half)) + x;
        const int ly = int(std::lrintf(a.y + m_edges[i].normalY * half)) + y - size / 2;
        labelFont->DrawNumber(frame, lx, ly, int32_t(i), TextAlign::kCentred);
    }
}
