#pragma once
// The base of the behaviours that hit bricks (balls and shots).
#include "game/play/CSpriteAI.h"

class CHitterOfBricks : public CSpriteAI
{
    DECLARE_CLASS(CHitterOfBricks)
public:
    CHitterOfBricks();
    ~CHitterOfBricks() override;

    virtual float GetHitStrength();
    // The sprite the behaviour drives.
    virtual CSprite* GetSprite() = 0;
};
