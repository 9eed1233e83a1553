#pragma once
// The behaviours of shots: sprites of list 2 that the guns fire. The
// playfield's contact passes hand a shot the bricks (HitBrick) and the balls
// of list 0 (HitBall) it touches. A shot that hits something that does not
// let it pass dies; the others die above the play area or after 1800
// updates. The shots themselves are in game/powerups/ShotAI.h.
#include <cstdint>

#include "game/play/CHitterOfBricks.h"

class CBallAI;
class PlayBrick;

class CShotAI : public CHitterOfBricks
{
    DECLARE_CLASS(CShotAI)
public:
    static constexpr uint32_t kLifetime = 1800; // updates

    CShotAI();
    ~CShotAI() override;

    // Passes the update on down the chain.
    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override {}
    CSprite* GetSprite() override { return m_Sprite; }

    // Joins the sprite's chain, gives the sprite its lifetime and appends it
    // to list 2 (of the playfield GetPlayfield answers; the caller makes sure
    // there is one).
    virtual void AttachToSprite(CSprite* sprite);
    virtual void HitBrick(PlayBrick* brick) = 0;
    virtual void HitBall(CBallAI* ball) = 0;

    CSprite* m_Sprite = nullptr; // not owned: the sprite owns the shot

protected:
    // Marks the sprite dead.
    void Die();
    // Dies above the play area (y below 10).
    void DieAboveScreen();
};

// The behaviour of a shot sprite (its first behaviour), or null.
CShotAI* GetShotOfSprite(CSprite* sprite);
