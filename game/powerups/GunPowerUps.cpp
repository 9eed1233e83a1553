/*
 * Puts guns on the ship that collected the power-up. Activate collects first, then looks at the
 * accessory already mounted: a matching one is upgraded in place, and otherwise Mount clones the
 * configured prototype onto the ship. The prototype stays with the power-up and is not changed by
 * mounting or upgrading.
 */
#include "game/powerups/GunPowerUps.h"

#include <type_traits>

#include "game/play/CPlayerShipAI.h"
#include "game/powerups/ShipAccessory.h"
#include "objects/CObjectProperty.h"

namespace
{

// A clone of the prototype in place of the ship's accessory.
void Mount(CPlayerShipAI& ship, CSprite* shipSprite, const CShipAccessory& prototype)
{
    // The cast relies on the prototype being a CShipAccessory, whose clone has the same class.
    // When cloning fails, the ship keeps the accessory it has.
    auto* gun = static_cast<CShipAccessory*>(prototype.Clone(0, 0));
    if (!gun)
        return;
    // The ship receives the gun first; the gun is then tied to the ship's sprite.
    ship.SetAccessory(gun);
    gun->AttachToShip(shipSprite);
}
} // namespace

IMPLEMENT_CLASS(CPowerUpAddAccessoryToShip, CPowerUpBase, 0.0f, &CPowerUpAddAccessoryToShip::RegisterProperties);
IMPLEMENT_CLASS(CPowerUpGunBallSplitter, CPowerUpBase, 0.0f, &CPowerUpGunBallSplitter::RegisterProperties);
IMPLEMENT_CLASS(CPowerUpBigGun, CPowerUpBase, 0.0f, nullptr);

// Each class makes the two property calls in its own constructor and destructor, including the one
// that registers no properties.
#define POWER_UP_CONSTRUCTION(CName)                                                                                   \
    CName::CName()                                                                                                     \
    {                                                                                                                  \
        ConstructOwnPropertyValues();                                                                                  \
    }                                                                                                                  \
    CName::~CName()                                                                                                    \
    {                                                                                                                  \
        DestructOwnPropertyValues();                                                                                   \
    }

POWER_UP_CONSTRUCTION(CPowerUpAddAccessoryToShip)
POWER_UP_CONSTRUCTION(CPowerUpGunBallSplitter)
POWER_UP_CONSTRUCTION(CPowerUpBigGun)

void CPowerUpAddAccessoryToShip::RegisterProperties(CClassInfo& info)
{
    auto* gun = new CObjectProperty("Ship Accessory", OwnedObjectMember(&CPowerUpAddAccessoryToShip::m_ShipAccessory),
                                    CShipAccessory::SGetClassInfo(), kEditable, nullptr, {});
    // None is a valid setting, so Activate has to test the pointer before using it.
    gun->SetAllowNone(true);
    info.AddProperty(gun);
}

void CPowerUpAddAccessoryToShip::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    CPlayerShipAI* ship = GetCollectorShip(activation);
    if (!m_ShipAccessory || !ship)
        return;
    CShipAccessory* mounted = ship->GetAccessory();
    // Compares the exact class: a mounted CAccessoryGunLaser is replaced by a CAccessoryBigGun,
    // not upgraded, although both derive from the same dual gun.
    if (mounted && mounted->GetClassInfo() == m_ShipAccessory->GetClassInfo())
        mounted->Upgrade();
    else
        Mount(*ship, activation.collector, *m_ShipAccessory);
}

void CPowerUpGunBallSplitter::RegisterProperties(CClassInfo& info)
{
    auto* gun = new CObjectProperty("Ball Splitter Gun", OwnedObjectMember(&CPowerUpGunBallSplitter::m_BallSplitterGun),
                                    CAccessoryGunBallSplitter::SGetClassInfo(), kEditable, nullptr, {});
    gun->SetAllowNone(true);
    info.AddProperty(gun);
}

void CPowerUpGunBallSplitter::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    CPlayerShipAI* ship = GetCollectorShip(activation);
    if (!m_BallSplitterGun || !ship)
        return;
    // Unlike the class comparison above, this cast would also accept a class derived from the
    // splitter gun. It gives null for an empty mount as well as for another kind of gun, and both
    // lead to Mount.
    if (auto* mounted = dynamic_cast<CAccessoryGunBallSplitter*>(ship->GetAccessory()))
        mounted->Upgrade();
    else
        Mount(*ship, activation.collector, *m_BallSplitterGun);
}
