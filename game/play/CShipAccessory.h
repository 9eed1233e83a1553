#pragma once
// What the ship mounts: guns (game/powerups/ShipAccessory.h). An accessory
// is a data object (power-ups mount clones of configured ones); the ship
// owns the mounted one, fires it on "Shoot" and updates it with its tilt.
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CLayeredSprite;
class CSprite;
struct SpriteLayer;

class CShipAccessory : public CObject
{
    DECLARE_CLASS(CShipAccessory)
public:
    CShipAccessory();
    // Touches neither the ship sprite nor its layers: the ship may delete
    // the accessory after its layers are gone.
    ~CShipAccessory() override;

    virtual void AttachToShip(CSprite* ship) = 0;
    // tilt: the gun layers' frame phase, 0..1.
    virtual void Update(float tilt) = 0;
    virtual void Fire() = 0;
    // The same accessory class was collected again.
    virtual void Upgrade() = 0;

    CLayeredSprite* m_ShipSprite = nullptr; // not owned
    SpriteLayer* m_LeftGunLayer = nullptr;  // layers 4, 5 and 6 of the ship, when it has them
    SpriteLayer* m_RightGunLayer = nullptr;
    SpriteLayer* m_TopGunLayer = nullptr;
};
