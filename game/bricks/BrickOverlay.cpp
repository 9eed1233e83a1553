/*
 * Draws what the editor lays over a brick: its outlines, and an arrow for overlays that show a
 * direction. The context hands out its counter and the clock only through methods that first
 * report a moving draw, so an overlay that animates by them also marks the frame as moving.
 * DrawDebugOverlay goes from the plug-ins' drawings to the grid polygon and, for a selected brick,
 * on to the collision polygon.
 */
#include "game/bricks/BrickOverlay.h"

#include <cmath>
#include <initializer_list>

#include "foundation/Polygon2D.h"
#include "foundation/StillHash.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/CLayeredSprite.h"
#include "images/CFrameInterface.h"
#include "platform/Clock.h"

uint32_t BrickOverlayContext::UpdateCounter() const
{
    StillHash_NoteMovingDraw();
    return updateCounter;
}

uint32_t BrickOverlayContext::Milliseconds() const
{
    StillHash_NoteMovingDraw();
    return Clock_GetTickCount();
}

void DrawArrow(CFrameInterface* target, const Vector2D& start, const Vector2D& vector, const CColor& color)
{
    if (!target)
        return;
    const int x0 = int(std::lrintf(start.x));
    const int y0 = int(std::lrintf(start.y));
    // The tip is rounded from the exact sum, so the rounding error of the start is not added to
    // it.
    const int tipX = int(std::lrintf(start.x + vector.x));
    const int tipY = int(std::lrintf(start.y + vector.y));
    target->DrawLine(x0, y0, tipX, tipY, color);
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y);
    // A vector without length has no direction for a head.
    if (!(length > 0.0f))
        return;
    const float dx = vector.x / length;
    const float dy = vector.y / length;
    // For a vector pointing right the direction is (1, 0), and the strokes end at (-5, 5) and (-5,
    // -5) from the tip.
    for (const float side : {5.0f, -5.0f})
    {
        // (-5, side) turned to the vector's direction.
        const float hx = -5.0f * dx - side * dy;
        const float hy = -5.0f * dy + side * dx;
        target->DrawLine(tipX, tipY, tipX + int(std::lrintf(hx)), tipY + int(std::lrintf(hy)), color);
    }
}

void CBrickBase::DrawDebugOverlay(const BrickOverlayContext& context)
{
    if (!context.target || !m_Sprite)
        return;
    // Drawn first, so that the brick's own outlines lie on top.
    DrawPlugInOverlays(context);
    const int x = m_Sprite->m_IntPosition.x;
    const int y = m_Sprite->m_IntPosition.y;
    Polygon2D* grid = GetGridPolygon();
    if (grid && IsStyleSheetMissing())
    {
        // A brick whose own sheet is gone stands in a plain shape: crossed
        // out in red, so the designer sees which bricks need a sheet chosen.
        const CColor red = context.selected ? CColor(255, 64, 64) : CColor(200, 0, 0);
        grid->Draw(context.target, x, y, red, false, false);
        const FrameRect box = grid->GetLocalBounds();
        context.target->DrawLine(x + box.left, y + box.top, x + box.right, y + box.bottom, red);
        context.target->DrawLine(x + box.left, y + box.bottom, x + box.right, y + box.top, red);
    }
    else if (grid)
        grid->Draw(context.target, x, y, context.selected ? CColor(0, 255, 0) : CColor(0, 128, 0), false, false);
    // The collision shape is for the selected brick alone; coming last, it covers the grid lines
    // where the two coincide.
    if (!context.selected)
        return;
    if (Polygon2D* collision = GetCollisionPolygon(m_Sprite))
        collision->Draw(context.target, x, y, CColor(155, 0, 0), false, false);
}
