/*
 * Draws a guide line from the ball along its expected path as a chain of straight segments.
 * DrawOverlay decides whether to draw, picks the first direction and hands over to one of two
 * recursive walkers, one for falling and one for rising paths. Both walkers use DrawSegment to
 * clip and draw, then pass the segment's end and a shrinking bounce count to the next call, so no
 * path is stored between calls.
 */
#include "game/powerups/CPowerUpLaserSight.h"

#include "foundation/FrameRect.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "images/CFrameInterface.h"
#include "objects/CFloatProperty.h"
#include "objects/ColorProperty.h"

IMPLEMENT_CLASS(CPowerUpLaserSight, CBallPlugIn, 0.0f, &CPowerUpLaserSight::RegisterProperties);

namespace
{
// A clipped end closer than this to the far edge ended the path there.
constexpr float kEdgeSlack = 1.0f;
} // namespace

void CPowerUpLaserSight::RegisterProperties(CClassInfo& info)
{
    using T = CPowerUpLaserSight;
    info.AddProperty(
        new CFloatProperty("OnRange", "Pixels", Member(&T::m_OnRange), kEditable, 500.0f, {}, 0.0f, 0.0f, 1.0f));
    info.AddProperty(new ColorProperty("Laser Color", Member(&T::m_LaserColor), kEditable, 255, 100, 100, 255, {}));
}

CPowerUpLaserSight::CPowerUpLaserSight()
{
    ConstructOwnPropertyValues();
    // Same channels as the "Laser Color" default registered above; change both together.
    m_LaserColor.SetForCurrentPalette(255, 100, 100, 255);
}

CPowerUpLaserSight::~CPowerUpLaserSight()
{
    DestructOwnPropertyValues();
}

void CPowerUpLaserSight::DrawOverlay(CFrameInterface* target)
{
    CLayeredSprite* ball = GetBallSprite();
    CPlayfield* field = GetPlayfield();
    if (!target || !ball || !field)
        return;
    CSprite* ship = field->GetList(kListShip)->GetHead();
    const Vector2D v = ball->m_Velocity;
    // Y grows downward, so a negative v.y means rising. With m_OnRange at 500 and the ship at y
    // 560, a ball at y 100 (gap 460) passes and one at y 50 (gap 510) does not.
    if (!ship || v.y < 0.0f || ship->m_Position.y - ball->m_Position.y >= m_OnRange)
        return;
    if (v.x == 0.0f && v.y == 0.0f)
    {
        // Held: the way it leaves the ship.
        Vector2D up{0.0f, -1.0f};
        // A resting ball has no velocity to normalise, so straight up is turned by the ball's
        // bounce angle instead.
        RotateVector2D(&up, m_Ball->GetShipBounceAngle(ship));
        DrawPathUp(target, ball->m_Position, up, kBounces);
    }
    else
        DrawPathDown(target, ball->m_Position, Vector2D::Normalised(v), kBounces);
}

bool CPowerUpLaserSight::DrawSegment(CFrameInterface* target, const Vector2D& start, const Vector2D& direction,
                                     Vector2D* end, float bounds[4])
{
    if (!m_Ball)
        return false;
    // Handed back to the walkers, which compare the end with bounds[1] or bounds[3]. On a false
    // return, end is not written and must not be read.
    m_Ball->GetPlayBounds(bounds);
    Vector2D a = start;
    Vector2D b{start.x + direction.x * kSegmentLength, start.y + direction.y * kSegmentLength};
    if (!ClipSubPixelLine(bounds, &a.x, &a.y, &b.x, &b.y))
        return false;
    target->DrawLineBetween(&a, &b, m_LaserColor);
    *end = b;
    return true;
}

void CPowerUpLaserSight::DrawPathDown(CFrameInterface* target, const Vector2D& start, const Vector2D& direction,
                                      uint32_t bounces)
{
    float bounds[4];
    Vector2D end;
    if (!DrawSegment(target, start, direction, &end, bounds))
        return;
    // Only x is flipped, so the path keeps falling. With bounds[3] at 600, an end at y 599.7 stops
    // and one at y 320 goes on. Five bounces allow at most six segments, which also ends a level
    // path.
    if (bounds[3] - end.y > kEdgeSlack && bounces > 0)
        DrawPathDown(target, end, {-direction.x, direction.y}, bounces - 1);
}

void CPowerUpLaserSight::DrawPathUp(CFrameInterface* target, const Vector2D& start, const Vector2D& direction,
                                    uint32_t bounces)
{
    float bounds[4];
    Vector2D end;
    if (!DrawSegment(target, start, direction, &end, bounds))
        return;
    if (end.y - bounds[1] > kEdgeSlack && bounces > 0)
        DrawPathUp(target, end, {-direction.x, direction.y}, bounces - 1);
}
