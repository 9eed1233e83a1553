/*
 * Approximates an elliptic arc with straight lines between points spaced at equal angle steps.
 * DrawCircle is the same arc with aspect 1, run once around without spokes.
 */
#include "images/CircleDrawing.h"

#include <algorithm>

#include "foundation/Math.h"
#include "images/CFrameInterface.h"

void DrawEllipseArc(CFrameInterface* frame, const float* centre, float radius, float aspect, const CColor& color,
                    float startAngle, float endAngle, bool spokes)
{
    const float vertical = radius * aspect;
    // The larger radius is cut to a whole number before the division: 60 gives 15 segments, while
    // 20 is raised to 10 and 400 held to 25.
    const int segments = std::clamp(int(std::max(radius, vertical)) / 4, 10, 25);
    const float step = (endAngle - startAngle) / float(segments);
    const auto pointAt = [&](float angle, float* x, float* y) {
        *x = centre[0] + radius * Math_FastCos(angle);
        *y = centre[1] + vertical * Math_FastSin(angle);
    };

    float angle = startAngle;
    float px;
    float py;
    pointAt(angle, &px, &py);
    if (spokes)
        frame->DrawLineSubPixel(centre[0], centre[1], px, py, color);
    for (int i = 0; i < segments; ++i)
    {
        angle += step;
        float qx;
        float qy;
        pointAt(angle, &qx, &qy);
        frame->DrawLineSubPixel(px, py, qx, qy, color);
        // Each segment starts where the last one ended, so after the loop px, py is the arc's end,
        // which the closing spoke needs.
        px = qx;
        py = qy;
    }
    if (spokes)
        frame->DrawLineSubPixel(centre[0], centre[1], px, py, color);
}

void DrawCircle(CFrameInterface* frame, const float* centre, float radius, const CColor& color)
{
    DrawEllipseArc(frame, centre, radius, 1.0f, color, 0.0f, 6.2831855f, false);
}
