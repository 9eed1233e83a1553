/*
 * Applies the power-ups that change the ship or the stock of balls. Each Activate collects first,
 * so the pickup counts even when there is nothing to act on, and then makes its change through the
 * playfield or the collecting ship. The ship kinds pass the collector's sprite along with each
 * call, because the behaviour and its sprite are separate objects. Only the normal-ship kind also
 * checks whether the round is complete.
 */
#include "game/powerups/ShipPowerUps.h"

#include "game/play/CPlayerShipAI.h"
#include "game/powerups/PowerUpTargets.h"

IMPLEMENT_CLASS(CPowerUpExtraBall, CPowerUpBase, 0.0f, nullptr);
IMPLEMENT_CLASS(CPowerUpShrinkPaddle, CPowerUpBase, 0.0f, nullptr);
IMPLEMENT_CLASS(CPowerUpExpandPaddle, CPowerUpBase, 0.0f, nullptr);
IMPLEMENT_CLASS(CPowerUpBallCatcher, CPowerUpBase, 0.0f, nullptr);
IMPLEMENT_CLASS(CPowerUpNormalShip, CPowerUpBase, 0.0f, nullptr);

// Pairs the property calls in every class, although none of the five registers properties of its
// own.
#define POWER_UP_CONSTRUCTION(CName)                                                                                   \
    CName::CName()                                                                                                     \
    {                                                                                                                  \
        ConstructOwnPropertyValues();                                                                                  \
    }                                                                                                                  \
    CName::~CName()                                                                                                    \
    {                                                                                                                  \
        DestructOwnPropertyValues();                                                                                   \
    }

POWER_UP_CONSTRUCTION(CPowerUpExtraBall)
POWER_UP_CONSTRUCTION(CPowerUpShrinkPaddle)
POWER_UP_CONSTRUCTION(CPowerUpExpandPaddle)
POWER_UP_CONSTRUCTION(CPowerUpBallCatcher)
POWER_UP_CONSTRUCTION(CPowerUpNormalShip)

void CPowerUpExtraBall::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    // Acts on the playfield, so it needs no collecting ship.
    if (CPlayfield* field = GetPlayfield())
        field->AddSpareBall();
}

void CPowerUpShrinkPaddle::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    // Null when the activation has no collecting ship; only the collection then takes place.
    if (CPlayerShipAI* ship = GetCollectorShip(activation))
        ship->ShrinkShield(activation.collector);
}

void CPowerUpExpandPaddle::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    if (CPlayerShipAI* ship = GetCollectorShip(activation))
        ship->GrowShield(activation.collector);
}

void CPowerUpBallCatcher::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    if (CPlayerShipAI* ship = GetCollectorShip(activation))
        ship->EnableBallCatcher(activation.collector);
}

void CPowerUpNormalShip::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    CPlayerShipAI* ship = GetCollectorShip(activation);
    // In a completed round the ship keeps its present state and any ball it holds.
    if (!ship || PowerUps_RoundIsComplete())
        return;
    // The release comes before the reset, so it still works on the ship's state as it was at
    // pickup.
    ship->ReleaseBall(activation.collector);
    ship->Reset(activation.collector, true);
}
