#pragma once
// The acid ball: a skin whose ball dissolves the bricks it hits instead of
// breaking them. A small acid ball hits as hard as a large one.
#include <cstdint>

#include "game/powerups/CBallPlugInType1.h"

class CBrickBase;

class CBallPlugInAcidBall : public CBallPlugInType1
{
    DECLARE_CLASS(CBallPlugInAcidBall)
public:
    CBallPlugInAcidBall();
    ~CBallPlugInAcidBall() override;

    bool GivesFullHitStrength() override { return true; }
    bool DissolvesBricks() const override { return true; }
    void DissolveBrick(PlayBrick* brick) override;
    // Starts the brick's dissolve where the ball touches it, with the
    // dissolve sound. A brick already dissolving is left as it is.
    void Dissolve(CBrickBase* brick);

    // Sequence and sound list items; 0 is none.
    uint32_t m_DissolveEffectMask = 0;
    uint32_t m_DissolveEffectOverlay = 0;
    uint32_t m_DissolveSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
