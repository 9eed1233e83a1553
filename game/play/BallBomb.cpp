/*
 * Finds a ball's bomb by a run-time cast of its plug-ins, null without a ball.
 */
#include "game/play/BallBomb.h"

#include "game/play/BallPlugIn.h"
#include "game/play/CBallAI.h"

BallBomb* BallBomb_OfBall(CBallAI* ball)
{
    if (!ball)
        return nullptr;
    for (CBallPlugIn* plugIn : ball->GetPlugIns())
        if (auto* bomb = dynamic_cast<BallBomb*>(plugIn))
            return bomb;
    return nullptr;
}
