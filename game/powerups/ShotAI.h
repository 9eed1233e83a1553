#pragma once
// The shots the guns fire (their base, CShotAI, is in game/play).
#include <cstdint>

#include "game/play/CShotAI.h"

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
    void HitBrick(PlayBrick* brick) override;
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
    void HitBrick(PlayBrick* brick) override;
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
    void HitBrick(PlayBrick* brick) override;
    void HitBall(CBallAI* ball) override;

    uint32_t m_LargeSplitCount = 3;
    float m_LargeSpeedFactor = 1.0f;
    bool m_LargeToSmall = true;
    uint32_t m_SmallSplitCount = 1;
    float m_SmallSpeedFactor = 1.0f;
    uint32_t m_ParticleGenerator = 0;
    int32_t m_ParticleUpdates = 20;
};
