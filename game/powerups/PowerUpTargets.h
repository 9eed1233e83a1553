#pragma once
// What the kinds act on: the round's state and every ball of list 0 (never
// the extra balls of list 1).
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"

// Effects other than the collection's skip a completed round.
inline bool PowerUps_RoundIsComplete()
{
    CPlayfield* field = GetPlayfield();
    return field && field->IsRoundComplete();
}

// f(CBallAI&) for each ball behaviour of list 0, in list order.
template <class F>
void PowerUps_ForEachBall(F&& f)
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return;
    for (CSprite* sprite = field->GetList(kListBalls)->GetHead(); sprite; sprite = sprite->m_Next)
        if (CBallAI* ball = GetBallOfSprite(sprite))
            f(*ball);
}

// A power-up that gives every ball a plug-in (a special ball) counts one
// for the play driver's summary.
inline void PowerUps_CountSpecialBall()
{
    if (CPlayfield* field = GetPlayfield())
        ++field->m_Counters.specialBalls;
}
