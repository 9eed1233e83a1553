#pragma once
// A placed brick as the playfield, the ball and the shots see it, and a
// script's reference to bricks by name as the playfield's finders see it.
// The bricks (CBrickBase, game/bricks) implement PlayBrick, the script
// references (CScriptReferenceToTarget) PlayBrickReference.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/Vector2D.h"

class CSprite;
class CSpriteAI;

// What destroyed a brick; an empty record has no hitter.
struct BrickDestroyInfo
{
    CSpriteAI* hitter = nullptr;
    bool silent = false;
};

// The acid ball's question before it dissolves a brick.
struct BrickAcidContact
{
    CSprite* ball = nullptr;
    bool refuse = false;
};

class PlayBrick
{
public:
    // False only when the hit had no effect.
    virtual bool OnHit(CSpriteAI* hitter, const Vector2D& direction) = 0;
    // False when refused.
    virtual bool Destroy(const BrickDestroyInfo& info) = 0;
    virtual bool Explode(float size, float delay) = 0;
    virtual bool IsDestroyed() const = 0;
    // True: the ball or shot passes through the brick.
    virtual bool LetsHitterPass(CSpriteAI* hitter) = 0;
    virtual void OnAcidContact(BrickAcidContact* contact) = 0;
    virtual void OnShipContact(CSprite* ship) = 0;
    // The round's first ball is served.
    virtual void OnBallInPlay() = 0;
    virtual bool MustBeDestroyedToCompleteRound() = 0;
    // The brick's "Name", by which scripts find it.
    virtual const DString& GetName() const = 0;

protected:
    ~PlayBrick() = default;
};

// The brick behaviour of a sprite (the first of its chain that is one), or null.
PlayBrick* PlayBrick_OfSprite(CSprite* sprite);

class PlayBrickReference
{
public:
    // The referenced name; empty refers to no brick.
    virtual const DString& GetTargetName() const = 0;
    virtual bool Matches(const PlayBrick* brick) const = 0;

protected:
    ~PlayBrickReference() = default;
};
