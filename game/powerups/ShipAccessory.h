#pragma once
// What the ship mounts (guns): updated with the ship's tilt and fired on
// "Shoot". Does nothing here; the power-ups issue builds the accessories.

class CShipAccessory
{
public:
    virtual ~CShipAccessory() = default;
    // tilt: 0..1, 0.5 upright.
    virtual void Update(float) {}
    virtual void Fire() {}
};
