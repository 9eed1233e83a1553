// The outline of a polygon in a frame; lives with the images because the
// frame interface does.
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
        // for each of an outline's hundreds of points.
        ForEachSubPixelRun(
            drawnPoints - 1,
            [&](uint32_t i, SubPixelSegment& s) {
                const Vector2D& a = m_points[i];
                const Vector2D& b = m_points[i + 1];
                s = {a.x + fx, a.y + fy, b.x + fx, b.y + fy};
                return true;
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
