#pragma once
// The laser ball: a skin whose ball, while it flies, now and then fires a
// laser shot in a cone around a direction taken from its own. Each further
// laser power-up doubles the rate of fire.
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/powerups/CBallPlugInType1.h"

class CBallPlugInBallLaser : public CBallPlugInType1
{
    DECLARE_CLASS(CBallPlugInBallLaser)
public:
    CBallPlugInBallLaser();
    ~CBallPlugInBallLaser() override;

    // Works out the per-update values from the properties.
    void OnAttached() override;
    // Another laser power-up: twice the chance of a shot, without limit.
    void OnReadded() override { m_ShotChance *= 2.0f; }
    // The skin's update, then perhaps a shot (never while the ball stands).
    void OnBallUpdate() override;

    uint32_t m_LaserShotSequence = 0; // its frames are the shot's directions
    uint32_t m_ShotSound = 0;
    float m_AverageShotDelay = 1.0f;       // seconds
    float m_ShotSpeed = 500.0f;            // pixels per second
    float m_ConeCenterOffBallDir = 180.0f; // degrees from the ball's direction
    float m_ShotConeRange = 135.0f;        // degrees either side

    // Worked out when attached.
    float m_ShotChance = 0.0f; // per update
    float m_ShotStep = 0.0f;   // pixels per update
    float m_ConeLow = 0.0f;    // degrees
    float m_ConeHigh = 0.0f;   // degrees

private:
    void Fire(const Vector2D& ballVelocity);
    static void RegisterProperties(CClassInfo& info);
};
