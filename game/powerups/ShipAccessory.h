#pragma once
// The ship's guns (their base, CShipAccessory, is in game/play). The dual
// gun fires its "Shot Type" from two muzzles, alternating or together; its
// subclasses differ by class name (what the power-ups compare), the stinger
// gun by its upgrade and the ball splitter gun by a shot of its own.
#include <cstdint>

#include "game/play/CShipAccessory.h"

class CLayeredSprite;
class CShotAI;
class CSprite;
struct SpriteLayer;

class CAccessoryGunBasicDual : public CShipAccessory
{
    DECLARE_CLASS(CAccessoryGunBasicDual)
public:
    enum FireMode : uint32_t
    {
        kLeftNext = 0,
        kRightNext = 1,
        kBoth = 2,
    };

    CAccessoryGunBasicDual();
    ~CAccessoryGunBasicDual() override;

    void AttachToShip(CSprite* ship) override;
    void Update(float tilt) override;
    void Fire() override;
    void Upgrade() override;
    // m_ShotsPerGun shots of "Shot Type" from the ship's position plus (dx, dy).
    virtual void FireShot(int32_t dx, int32_t dy);

    uint32_t m_FireMode = kRightNext;
    uint32_t m_ShotsPerGun = 1;
    uint32_t m_ShotDelay = 1; // updates until the next firing
    uint32_t m_LeftGunSequence = 0;
    uint32_t m_RightGunSequence = 0;
    uint32_t m_TopGunSequence = 0;
    float m_RecoilDistance = 3.5f;
    float m_RecoilRecoverSpeed = 10.0f;
    float m_MinTimeBetweenShots = 0.15f;
    CShotAI* m_ShotType = nullptr; // owned; cloned for every shot
    uint32_t m_ShotSound = 0;
    int32_t m_ShotOriginX = 33;
    int32_t m_ShotOriginY = -8;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CAccessoryGunLaser : public CAccessoryGunBasicDual
{
    DECLARE_CLASS(CAccessoryGunLaser)
public:
    CAccessoryGunLaser();
    ~CAccessoryGunLaser() override;
};

class CAccessoryBigGun : public CAccessoryGunBasicDual
{
    DECLARE_CLASS(CAccessoryBigGun)
public:
    CAccessoryBigGun();
    ~CAccessoryBigGun() override;
};

class CAccessoryStingerMissileGun : public CAccessoryGunBasicDual
{
    DECLARE_CLASS(CAccessoryStingerMissileGun)
public:
    CAccessoryStingerMissileGun();
    ~CAccessoryStingerMissileGun() override;

    // Both guns first, then one more missile per gun at each upgrade.
    void Upgrade() override;
};

class CAccessoryGunBallSplitter : public CAccessoryGunBasicDual
{
    DECLARE_CLASS(CAccessoryGunBallSplitter)
public:
    CAccessoryGunBallSplitter();
    ~CAccessoryGunBallSplitter() override;

    // The dual gun's shots, then a splitter shot of its own at the same point.
    void FireShot(int32_t dx, int32_t dy) override;

    uint32_t m_ShotSequence = 0;
    float m_ShotSpeed = 400.0f;
    uint32_t m_LargeSplitCount = 3;
    float m_LargeSpeedFactor = 1.0f;
    bool m_LargeToSmall = true;
    uint32_t m_SmallSplitCount = 1;
    float m_SmallSpeedFactor = 1.0f;
    uint32_t m_ParticleGenerator = 0;
    float m_ParticleTime = 0.33f; // seconds

private:
    static void RegisterProperties(CClassInfo& info);
};
