/*
 * Hands every ball a bomb plug-in and gives the ship that collected the power-up a charger. The
 * balls get clones of this object's plug-in, while the charger is looked up by name in the global
 * power-up list and passed to the ship as an index. The two halves are independent: a missing ship
 * or charger item does not undo what the balls received.
 */
#include "game/powerups/CPowerUpBombBall.h"

#include "game/play/CPlayerShipAI.h"
#include "game/play/BallPlugIn.h"
#include "game/powerups/PowerUpTargets.h"
#include "game/powerups/SpecialBalls.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/ColorProperty.h"

IMPLEMENT_CLASS(CPowerUpBombBall, CPowerUpBase, 0.0f, &CPowerUpBombBall::RegisterProperties);

void CPowerUpBombBall::RegisterProperties(CClassInfo& info)
{
    using B = CPowerUpBombBall;
    auto* plugIn = new CObjectProperty("Ball Plug-In", Member(&B::m_BallPlugIn), CBallPlugInBombBall::SGetClassInfo(),
                                       kEditable, nullptr, {});
    // None is allowed, and Activate then ends right after the collection, without a charger for
    // the ship.
    plugIn->SetAllowNone(true);
    info.AddProperty(plugIn);
    // Activate reads none of the overlay and charging values from here on; of this object's
    // properties it uses only the plug-in.
    info.AddProperty(new CListItemProperty("Charger Overlay For Ship", Member(&B::m_ChargerOverlayForShip),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
    info.AddProperty(
        new CPointProperty("Ship Overlay Position", Member(&B::m_ShipOverlayPosition), kEditable, 0, 0, {}));
    info.AddProperty(
        new ColorProperty("Charging Effect Color", Member(&B::m_ChargingEffectColor), kEditable, nullptr, {}));
    info.AddProperty(
        new CUIntProperty("Charging Effect Lines", "lines", Member(&B::m_ChargingEffectLines), kEditable, 4, {}, 0, 0));
    info.AddProperty(new CFloatProperty("Charging Effect Length", "pixels", Member(&B::m_ChargingEffectLength),
                                        kEditable, 100.0f, {}, 0.0f, 0.0f, 1.0f));
}

CPowerUpBombBall::CPowerUpBombBall()
{
    ConstructOwnPropertyValues();
}

CPowerUpBombBall::~CPowerUpBombBall()
{
    DestructOwnPropertyValues();
}

uint32_t FindChargerPowerUp()
{
    PowerUpList& list = GetPowerUpList();
    // Passing kNoIndex as the fallback makes a failed search recognisable, since 0 could be taken
    // for an item.
    const uint32_t index = list.Find(CPowerUpBombBall::kChargerItemName, VirtualArrayBase::kNoIndex);
    if (index == VirtualArrayBase::kNoIndex)
        return VirtualArrayBase::kNoIndex;
    CPowerUpBase* item = list.GetAt(index);
    // The name alone proves nothing, as another kind of power-up could carry it, so the class is
    // checked too. An empty slot counts as not found.
    return item && item->IsKindOf(CPowerUpBombBall::SGetClassInfo()) ? index : VirtualArrayBase::kNoIndex;
}

void CPowerUpBombBall::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    if (PowerUps_RoundIsComplete() || !m_BallPlugIn)
        return;
    // Counted once for the whole activation, before the balls are visited and however many there
    // are.
    PowerUps_CountSpecialBall();
    PowerUps_ForEachBall([this](CBallAI& ball) {
        // A clone per ball keeps their states apart and leaves the pattern here for the next
        // activation. A failed clone just skips that ball.
        if (CObject* clone = m_BallPlugIn->Clone(0, 0))
            ball.AddPlugIn(static_cast<CBallPlugIn*>(clone));
    });
    CPlayerShipAI* ship = GetCollectorShip(activation);
    // The index found is that of the named list item, which need not be this object, so the ship's
    // charger follows that item's settings. Without a collecting ship or a valid item the ship
    // part is skipped.
    const uint32_t charger = FindChargerPowerUp();
    if (ship && charger != VirtualArrayBase::kNoIndex)
        ship->SetChargerPowerUp(charger);
}
