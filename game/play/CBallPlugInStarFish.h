#pragma once
// A starfish carried by a ball, shown as an overlay. When its ball leaves
// play it goes to the nearest other ball without one, else to the ship.
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/play/BallPlugIn.h"

class CBallPlugInStarFish : public CBallPlugIn
{
    DECLARE_CLASS(CBallPlugInStarFish)
public:
    CBallPlugInStarFish();
    ~CBallPlugInStarFish() override;

    // "BallOutOfPlay" hands the starfish on; other messages are ignored.
    void OnBallEvent(CMessage& message) override;
    // "Small Image" on a small ball, else "Image", at the current time.
    void DrawOverlay(CFrameInterface* target) override;

    uint32_t m_Image = 0;
    uint32_t m_SmallImage = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Gives a new starfish to a ball of list 0 that carries none: with a point
// the nearest to it (the first in list order of equals), without one the
// last such ball. False when no ball can take it.
bool GiveStarfishToNearestBall(const Vector2D* point);

// The starfish goes to the nearest ball, else to the ship. Without a ship
// (tests, the editor) it is dropped.
void GiveStarfishToNearestBallOrShip(const Vector2D& point);
