#pragma once
// The kinds that mount a gun on the ship. Each collects first; then a gun
// of the class already mounted is upgraded (both guns fire), any other is
// replaced by a clone of the configured one. Without a ship or a gun set,
// only the collection happens.
#include "game/play/CPowerUpBase.h"

class CAccessoryGunBallSplitter;
class CShipAccessory;

class CPowerUpAddAccessoryToShip : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpAddAccessoryToShip)
public:
    CPowerUpAddAccessoryToShip();
    ~CPowerUpAddAccessoryToShip() override;
    void Activate(const PowerUpActivation& activation) override;

    CShipAccessory* m_ShipAccessory = nullptr; // owned; the prototype of the mounted clones

private:
    static void RegisterProperties(CClassInfo& info);
};

class CPowerUpGunBallSplitter : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpGunBallSplitter)
public:
    CPowerUpGunBallSplitter();
    ~CPowerUpGunBallSplitter() override;
    void Activate(const PowerUpActivation& activation) override;

    CAccessoryGunBallSplitter* m_BallSplitterGun = nullptr; // owned

private:
    static void RegisterProperties(CClassInfo& info);
};

// Nothing beyond the collection.
class CPowerUpBigGun : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpBigGun)
public:
    CPowerUpBigGun();
    ~CPowerUpBigGun() override;
};
