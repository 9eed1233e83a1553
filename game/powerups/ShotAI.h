#pragma once
// The behaviours of shots: sprites of list 2 that the guns fire. The
// playfield's contact passes hand a shot the bricks (HitBrick) and the balls
// of list 0 (HitBall) it touches. A shot that hits something that does not
// let it pass dies; the others die above the play area or after 1800
// updates.
#include <cstdint>

#include "game/play/CHitterOfBricks.h"

class CBallAI;
class CBrickBase;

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
    virtual void HitBrick(CBrickBase* brick) = 0;
    virtual void HitBall(CBallAI* ball) = 0;

    CSprite* m_Sprite = nullptr; // not owned: the sprite owns the shot

protected:
    // Marks the sprite dead.
    void Die();
    // Dies above the play area (y below 10).
    void DieAboveScreen();
};

// A shot with an image that flies straight up.
class CShotBasic : public CShotAI
{
    DECLARE_CLASS(CShotBasic)
public:
    CShotBasic();
    ~CShotBasic() override;

    void AttachToSprite(CSprite* sprite) override;

    uint32_t m_ShotSequence = 0;
    float m_ShotSpeed = 500.0f; // pixels per second

private:
    static void RegisterProperties(CClassInfo& info);
};

class CShotGunLaser : public CShotBasic
{
    DECLARE_CLASS(CShotGunLaser)
public:
    CShotGunLaser();
    ~CShotGunLaser() override;

    void Update(CSprite* sprite, uint32_t argument) override;
    void HitBrick(CBrickBase* brick) override;
    void HitBall(CBallAI* ball) override;

    bool m_ShotsHitBall = false;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CShotBigGunMissile : public CShotBasic
{
    DECLARE_CLASS(CShotBigGunMissile)
public:
    CShotBigGunMissile();
    ~CShotBigGunMissile() override;

    void Update(CSprite* sprite, uint32_t argument) override;
    // Blows the brick up and lights one-update fuses around it.
    void HitBrick(CBrickBase* brick) override;
    void HitBall(CBallAI*) override {}
};

// The ball splitter gun's own shot: splits or speeds up the balls it hits
// and only nudges bricks. Its settings are copied from the gun.
class CShotGunBallSplitter : public CShotAI
{
    DECLARE_CLASS(CShotGunBallSplitter)
public:
    CShotGunBallSplitter();
    ~CShotGunBallSplitter() override;

    void Update(CSprite* sprite, uint32_t argument) override;
    void HitBrick(CBrickBase* brick) override;
    void HitBall(CBallAI* ball) override;

    uint32_t m_LargeSplitCount = 3;
    float m_LargeSpeedFactor = 1.0f;
    bool m_LargeToSmall = true;
    uint32_t m_SmallSplitCount = 1;
    float m_SmallSpeedFactor = 1.0f;
    uint32_t m_ParticleGenerator = 0;
    int32_t m_ParticleUpdates = 20;
};

// The behaviour of a shot sprite (its first behaviour), or null.
CShotAI* GetShotOfSprite(CSprite* sprite);
