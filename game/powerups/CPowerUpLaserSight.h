#pragma once
// The laser sight: a line drawn over the ball's coming path, mirrored at
// the side walls, while the ball falls toward the ship or sits on it. A held
// ball shows where it would go when launched; a rising ball shows nothing.
#include <cstdint>

#include "foundation/Color.h"
#include "foundation/Vector2D.h"
#include "game/play/BallPlugIn.h"

class CPowerUpLaserSight : public CBallPlugIn
{
    DECLARE_CLASS(CPowerUpLaserSight)
public:
    static constexpr uint32_t kBounces = 5;
    static constexpr float kSegmentLength = 600.0f;

    CPowerUpLaserSight();
    ~CPowerUpLaserSight() override;

    bool CanCoexistWith(CBallPlugIn*) override { return true; }
    // Needs a ship (the first sprite of list 3) less than "OnRange" below
    // the ball; without one nothing shows.
    void DrawOverlay(CFrameInterface* target) override;

    // One segment from start along the unit direction, clipped to the
    // ball's play bounds; one cut by a side wall goes on mirrored while
    // bounces are left. Down ends at the bottom, up at the top.
    virtual void DrawPathDown(CFrameInterface* target, const Vector2D& start, const Vector2D& direction,
                              uint32_t bounces);
    virtual void DrawPathUp(CFrameInterface* target, const Vector2D& start, const Vector2D& direction,
                            uint32_t bounces);

    float m_OnRange = 500.0f; // pixels
    CColor m_LaserColor;

private:
    // The segment's clipped end, or false when none of it lies in bounds.
    bool DrawSegment(CFrameInterface* target, const Vector2D& start, const Vector2D& direction, Vector2D* end,
                     float bounds[4]);
    static void RegisterProperties(CClassInfo& info);
};
