#pragma once
// The laser ball's shot: flies in any direction, damages the first brick
// that stops it and passes through balls.
#include "game/powerups/ShotAI.h"

class CShotBallLaser : public CShotAI
{
    DECLARE_CLASS(CShotBallLaser)
public:
    CShotBallLaser();
    ~CShotBallLaser() override;

    // Dies once outside the play area, on any side.
    void Update(CSprite* sprite, uint32_t argument) override;
    // Hit along the reverse of its flight.
    void HitBrick(PlayBrick* brick) override;
    void HitBall(CBallAI*) override {}
};
