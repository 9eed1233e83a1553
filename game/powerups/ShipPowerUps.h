#pragma once
// The kinds that act on the ship (and the spare balls), without properties
// of their own. Each collects first; without a ship only that happens.
#include "game/play/CPowerUpBase.h"

// One more spare ball.
class CPowerUpExtraBall : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpExtraBall)
public:
    CPowerUpExtraBall();
    ~CPowerUpExtraBall() override;
    void Activate(const PowerUpActivation& activation) override;
};

// The shield one size smaller.
class CPowerUpShrinkPaddle : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpShrinkPaddle)
public:
    CPowerUpShrinkPaddle();
    ~CPowerUpShrinkPaddle() override;
    void Activate(const PowerUpActivation& activation) override;
};

// The shield one size larger.
class CPowerUpExpandPaddle : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpExpandPaddle)
public:
    CPowerUpExpandPaddle();
    ~CPowerUpExpandPaddle() override;
    void Activate(const PowerUpActivation& activation) override;
};

// The ball catcher on.
class CPowerUpBallCatcher : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpBallCatcher)
public:
    CPowerUpBallCatcher();
    ~CPowerUpBallCatcher() override;
    void Activate(const PowerUpActivation& activation) override;
};

// Unless the round is complete: a held ball launched, then the ship reset
// (catcher off, normal shield, no accessory; the charger stays).
class CPowerUpNormalShip : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpNormalShip)
public:
    CPowerUpNormalShip();
    ~CPowerUpNormalShip() override;
    void Activate(const PowerUpActivation& activation) override;
};
