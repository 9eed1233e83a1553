#pragma once
// Unless the round is complete: a brick of "Brick to Spawn" rises from
// below the ship into place under it, pushing what is in the way.
#include <cstdint>

#include "game/play/CPowerUpBase.h"

class CPowerUpSaftyBumper : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpSaftyBumper)
public:
    static constexpr float kStartX = 318.0f;
    static constexpr float kStartY = 605.0f;
    static constexpr float kRise = -10.0f;

    CPowerUpSaftyBumper();
    ~CPowerUpSaftyBumper() override;
    void Activate(const PowerUpActivation& activation) override;

    uint32_t m_BrickToSpawn = 0; // item of "BrickStyleSheet"

private:
    static void RegisterProperties(CClassInfo& info);
};
