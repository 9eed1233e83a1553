#pragma once
// A placed brick of the older design: where it stood, how it moved and
// which kinds it changed between. Only the power-up brick's conversion
// reads it ("Force Power-up").
#include <cstdint>

#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CFloatingBrick : public CObject
{
    DECLARE_CLASS(CFloatingBrick)
public:
    CFloatingBrick();
    ~CFloatingBrick() override;

    float m_PositionX = 0.0f;
    float m_PositionY = 0.0f;
    float m_Speed = 20.0f;
    bool m_CanMoveThrough = true;
    float m_Range1 = 0.0f;
    float m_Range2 = 0.0f;
    float m_Direction = 0.0f;
    uint32_t m_PaletteIndex = 1;
    uint32_t m_ChangeFrom = 0;
    uint32_t m_ChangeTo = 0;
    uint32_t m_LookLike = 0;
    uint32_t m_ForcePowerUp = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
