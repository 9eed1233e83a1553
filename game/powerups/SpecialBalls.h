#pragma once
// Special balls that change what the ball does to bricks: the fire ball
// blows up what it hits, the rail ball runs through every brick that can
// break and destroys it, and the bomb ball carries a charge the player
// detonates. Fire and rail are skins (one of the family at a time); the
// ball's brick hit applies their rule, the plug-ins only tag the ball.
#include <cstdint>

#include "game/play/BallBomb.h"
#include "game/powerups/CBallPlugInType1.h"

class CBallPlugInFireBall : public CBallPlugInType1
{
    DECLARE_CLASS(CBallPlugInFireBall)
public:
    CBallPlugInFireBall();
    ~CBallPlugInFireBall() override;

    bool GivesFullHitStrength() override { return true; }
    bool ExplodesBricks() const override { return true; }
};

class CBallPlugInRailBall : public CBallPlugInType1
{
    DECLARE_CLASS(CBallPlugInRailBall)
public:
    CBallPlugInRailBall();
    ~CBallPlugInRailBall() override;

    bool GivesFullHitStrength() override { return true; }
    bool DestroysBricks() const override { return true; }
    // Passes through every brick that is not indestructible.
    bool OnCollision(CSprite* other, const SweepMove* contact) override;
};

class CBallPlugInBombBall : public CBallPlugIn, public BallBomb
{
    DECLARE_CLASS(CBallPlugInBombBall)
public:
    CBallPlugInBombBall();
    ~CBallPlugInBombBall() override;

    // Another bomb-ball power-up recharges the bomb.
    void OnReadded() override { m_Charged = true; }
    void DrawOverlay(CFrameInterface* target) override;

    // A charged bomb blasts the bricks around the ball and is spent: true.
    // An uncharged one does nothing: false. The ball itself is untouched.
    bool Detonate() override;
    bool IsCharged() const override { return m_Charged; }
    void SetCharged() override { m_Charged = true; }

    uint32_t m_ChargedOverlaySequence = 0;
    uint32_t m_IdleOverlaySequence = 0;
    uint32_t m_DetonateSequence = 0;
    uint32_t m_DetonateSound = 0;
    float m_RadiusOfExplosionX = 100.0f;
    float m_RadiusOfExplosionY = 100.0f;
    float m_ExplosionDelay = 0.1f; // seconds; 0 destroys at once
    bool m_Charged = true;

private:
    static void RegisterProperties(CClassInfo& info);
};
