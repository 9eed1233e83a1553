#pragma once
// Unless the round is complete: every ball gets a bomb, and the ship shows
// the charger of the list's "Bomb Ball" item, which charges the bombs it
// touches. The ship reads the charger's look from that item.
#include <cstdint>

#include "foundation/Color.h"
#include "game/play/BallBomb.h"
#include "game/play/CPowerUpBase.h"
#include "objects/CPointProperty.h"

class CPowerUpBombBall : public CPowerUpBase, public ShipCharger
{
    DECLARE_CLASS(CPowerUpBombBall)
public:
    static constexpr const char* kChargerItemName = "Bomb Ball";

    CPowerUpBombBall();
    ~CPowerUpBombBall() override;
    void Activate(const PowerUpActivation& activation) override;

    uint32_t GetChargerOverlayForShip() const override { return m_ChargerOverlayForShip; }
    IntPoint GetShipOverlayPosition() const override { return m_ShipOverlayPosition; }
    CColor GetChargingEffectColor() const override { return m_ChargingEffectColor; }
    uint32_t GetChargingEffectLines() const override { return m_ChargingEffectLines; }
    float GetChargingEffectLength() const override { return m_ChargingEffectLength; }

    uint32_t m_ChargerOverlayForShip = 0; // item of the sequences list
    IntPoint m_ShipOverlayPosition;       // from the ship's shield position
    CColor m_ChargingEffectColor;
    uint32_t m_ChargingEffectLines = 4;    // bolts per line
    float m_ChargingEffectLength = 100.0f; // pixels
    CObject* m_BallPlugIn = nullptr;       // owned; the bomb every ball gets

private:
    static void RegisterProperties(CClassInfo& info);
};

// The index of the list's "Bomb Ball" when that item is a bomb-ball power-up
// (the charger reads its look), else -1: another kind there gives no charger.
uint32_t FindChargerPowerUp();
