#pragma once
// The bomb a ball may carry and the charger the ship may have (the bomb
// ball and its power-up, game/powerups), as the ship sees them: the charger
// charges a ball's bomb on every contact and draws its links to uncharged
// ones; the player detonates the bombs.
#include <cstdint>

#include "foundation/Color.h"
#include "objects/CPointProperty.h"

class CBallAI;

class BallBomb
{
public:
    virtual bool IsCharged() const = 0;
    virtual void SetCharged() = 0;
    // A charged bomb blasts the bricks around the ball and is spent: true.
    // An uncharged one does nothing: false.
    virtual bool Detonate() = 0;

protected:
    ~BallBomb() = default;
};

// The ball's bomb: the first of its plug-ins that is one; null without.
BallBomb* BallBomb_OfBall(CBallAI* ball);

// The charger's look on the ship.
class ShipCharger
{
public:
    virtual uint32_t GetChargerOverlayForShip() const = 0; // item of the sequences list
    virtual IntPoint GetShipOverlayPosition() const = 0;   // from the ship's shield position
    virtual CColor GetChargingEffectColor() const = 0;
    virtual uint32_t GetChargingEffectLines() const = 0; // bolts per line
    virtual float GetChargingEffectLength() const = 0;   // pixels

protected:
    ~ShipCharger() = default;
};
