#pragma once
// A ship accessory that only counts its firings (null: it counts nothing).
#include "game/powerups/ShipAccessory.h"

class CountingAccessory : public CShipAccessory
{
public:
    explicit CountingAccessory(int* fires = nullptr) : m_fires(fires) {}
    void AttachToShip(CSprite*) override {}
    void Update(float) override {}
    void Fire() override
    {
        if (m_fires)
            ++*m_fires;
    }
    void Upgrade() override {}

private:
    int* m_fires;
};
