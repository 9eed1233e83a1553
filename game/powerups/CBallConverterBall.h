#pragma once
// A ball that turns the bricks it destroys into balls: each releases a
// small extra ball that falls toward the ship and joins play there.
#include <cstdint>

#include "game/play/BallPlugIn.h"

class CBallConverterBall : public CBallPlugIn
{
    DECLARE_CLASS(CBallConverterBall)
public:
    CBallConverterBall();
    ~CBallConverterBall() override;

    void DrawOverlay(CFrameInterface* target) override;
    // A small extra ball at the brick, falling within the starting angle
    // of straight down.
    void OnBrickDestroyed(PlayBrick* destroyed) override;

    uint32_t m_OverlaySequence = 0; // 0: none
    float m_StartingSpeed = 200.0f; // pixels per second
    float m_StartingAngle = 45.0f;  // degrees either side of straight down

private:
    static void RegisterProperties(CClassInfo& info);
};
