#pragma once
// What a ball carries that changes its look, its effects and its effect on
// bricks: a small data-defined object that power-ups and bricks hand out as
// prototypes and balls own as clones. The ball sends the events below in
// the order of its plug-ins; every default does nothing.
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CBallAI;
class PlayBrick;
class CFrameInterface;
class CLayeredSprite;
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
    // Added to a ball and given it.
    virtual void OnAttached() {}
    // A plug-in of the same class was added again; the new one is dropped.
    virtual void OnReadded() {}
    // False: the present plug-in goes when the other is added.
    virtual bool CanCoexistWith(CBallPlugIn*) { return true; }
    // First thing of every ball update.
    virtual void OnBallUpdate() {}
    virtual void OnBallEvent(CMessage&) {}
    // After the ball is drawn.
    virtual void DrawOverlay(CFrameInterface*) {}
    // True: the ball passes through the contact.
    virtual bool OnCollision(CSprite*, const SweepMove*) { return false; }
    // A small ball hits as hard as a large one.
    virtual bool GivesFullHitStrength() { return false; }
    // A brick the ball hit was destroyed or dissolved.
    virtual void OnBrickDestroyed(PlayBrick*) {}
    // The special balls' rules for a brick the ball hits, which the ball
    // applies: blown up instead of hit (fire), destroyed (rail), dissolved
    // instead of hit (acid, through DissolveBrick).
    virtual bool ExplodesBricks() const { return false; }
    virtual bool DestroysBricks() const { return false; }
    virtual bool DissolvesBricks() const { return false; }
    virtual void DissolveBrick(PlayBrick*) {}
    // After the ball has set its default look.
    virtual void ApplyLook() {}

    CBallAI* GetBall() const { return m_Ball; }
    // The carrying ball's sprite; null before the plug-in is added.
    CLayeredSprite* GetBallSprite() const;

    CBallAI* m_Ball = nullptr; // not owned

protected:
    // The sequence's frame for the current time at the ball sprite's integer
    // position, with the sequence's own blit type.
    void DrawSequenceOnBall(CFrameInterface* target, uint32_t sequenceIndex) const;
};
