#pragma once
// What a ball carries that changes its look, its effects and its effect on
// bricks. Every operation does nothing here; the power-ups issue completes
// the base and builds the plug-ins.
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBallAI;
class CBrickBase;
class CFrameInterface;
class CMessage;
class CSprite;
struct SweepMove;

class CBallPlugIn : public CObject
{
    DECLARE_CLASS(CBallPlugIn)
public:
    CBallPlugIn();
    ~CBallPlugIn() override;

    virtual void SetBall(CBallAI* ball) { m_Ball = ball; }
    virtual void OnAttached() {}
    // A plug-in of the same class was added again; the new one is dropped.
    virtual void OnReadded() {}
    // False: the present plug-in goes when the other is added.
    virtual bool CanCoexistWith(CBallPlugIn*) { return true; }
    virtual void OnBallUpdate() {}
    virtual void OnBallEvent(CMessage&) {}
    virtual void DrawOverlay(CFrameInterface*) {}
    // True: the ball passes through the contact.
    virtual bool OnCollision(CSprite*, const SweepMove*) { return false; }
    virtual bool GivesFullHitStrength() { return false; }
    virtual void OnBrickDestroyed(CBrickBase*) {}
    virtual void ApplyLook() {}

    CBallAI* m_Ball = nullptr; // not owned
};
