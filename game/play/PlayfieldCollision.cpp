// The contact passes of an update, over fixed pairs of lists in a fixed
// order, and the callbacks that turn a contact into a behaviour's call.
#include "foundation/SweepResult.h"
#include "game/play/PlayBrick.h"
#include "game/play/CBallAI.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "game/play/TestSeams.h"
#include "game/play/PolygonCollision.h"
#include "game/play/CPowerUpBase.h"
#include "game/play/CShotAI.h"

namespace
{
// Shared by every playfield and read at the start of each collision run.
PlayfieldContactHooks s_playfieldContactHooks;
} // namespace

// Replaces the whole set, so a caller that wants to change one callback has to start from the
// current set.
void PlayfieldContact_SetHooks(const PlayfieldContactHooks& hooks)
{
    s_playfieldContactHooks = hooks;
}

const PlayfieldContactHooks& PlayfieldContact_GetHooks()
{
    return s_playfieldContactHooks;
}

// Passes the contact's normal on to the ball's behaviour. The contact must not be null here,
// unlike the unused last argument of the other callbacks.
void CPlayfield::OnBallBrickContact(CSprite* ball, CSprite* brick, bool passThrough, SweepResult* contact)
{
    if (CBallAI* ai = GetBallOfSprite(ball))
        ai->HitBrick(ball, brick, passThrough, contact->normal);
}

// Tries three outcomes in order: a ball already held is ignored, a ship able to catch takes the
// ball, and otherwise the ball handles the hit. The held ball comes first because it sits on the
// ship and would otherwise be caught or bounced again.
void CPlayfield::OnBallShipContact(CSprite* ball, CSprite* ship, void*)
{
    auto* shipAI = dynamic_cast<CPlayerShipAI*>(ship->m_AI);
    if (shipAI && shipAI->GetHeldBall() == ball)
        return;
    if (shipAI && shipAI->TryCatchBall(ship, ball))
        return;
    if (CBallAI* ai = GetBallOfSprite(ball))
        ai->HitShip(ball, ship);
}

void CPlayfield::OnBrickShipContact(CSprite* brick, CSprite* ship, void*)
{
    if (PlayBrick* ai = PlayBrick_OfSprite(brick))
        ai->OnShipContact(ship);
}

// Collected only by a sprite that carries the player's ship behaviour.
void CPlayfield::OnPowerUpShipContact(CSprite* powerUp, CSprite* ship, void*)
{
    CPowerUpBase* ai = GetPowerUpOfSprite(powerUp);
    if (ai && dynamic_cast<CPlayerShipAI*>(ship->m_AI))
        ai->OnCollected(ship);
}

void CPlayfield::OnPowerUpBallContact(CSprite* powerUp, CSprite* ball, void*)
{
    CPowerUpBase* ai = GetPowerUpOfSprite(powerUp);
    if (ai && GetBallOfSprite(ball))
        ai->OnBallContact(ball);
}

// A shot that died earlier in the pass is spent: it hits nothing more.
void OnShotBrickContact(CSprite* shot, CSprite* brick, void*)
{
    CShotAI* ai = GetShotOfSprite(shot);
    PlayBrick* target = PlayBrick_OfSprite(brick);
    if (ai && target && !(shot->m_Flags & CSprite::SPRITE_DEAD))
        ai->HitBrick(target);
}

void OnShotBallContact(CSprite* shot, CSprite* ball, void*)
{
    CShotAI* ai = GetShotOfSprite(shot);
    CBallAI* target = GetBallOfSprite(ball);
    // The pass over the bricks runs before the one over the balls, so a shot that died on a brick
    // spares the ball.
    if (ai && target && !(shot->m_Flags & CSprite::SPRITE_DEAD))
        ai->HitBall(target);
}

// Runs the pairs one after another, so an earlier pass can change what a later one finds. Bricks
// come first for both kinds of ball, then the ship, then power-ups and shots.
void CPlayfield::RunCollisionPasses()
{
    CSpriteList* const* lists = m_SpriteLists;
    const PlayfieldContactHooks& hooks = s_playfieldContactHooks;
    AutoCollideSpriteList(lists[kListBricks], &OnBallBrickContact, lists[kListBalls]);
    AutoCollideSpriteList(lists[kListBricks], &OnBallBrickContact, lists[kListExtraBalls]);
    // The first list supplies the callback's first argument; swapping the lists would hand the
    // ship over as the ball.
    CollideSpriteLists(lists[kListBalls], &OnBallShipContact, nullptr, lists[kListShip], nullptr, nullptr);
    CollideSpriteLists(lists[kListExtraBalls], &OnBallShipContact, nullptr, lists[kListShip], nullptr, nullptr);
    CollideSpriteLists(lists[kListBricks], &OnBrickShipContact, nullptr, lists[kListShip], nullptr, nullptr);
    // Passes whose callbacks are not filled in touch nothing.
    CollideSpriteLists(lists[kListPowerUps], hooks.powerUpShip, nullptr, lists[kListShip], nullptr, nullptr);
    // Balls and extra balls share one callback for power-ups.
    CollideSpriteLists(lists[kListPowerUps], hooks.powerUpBall, nullptr, lists[kListBalls], nullptr, nullptr);
    CollideSpriteLists(lists[kListPowerUps], hooks.powerUpBall, nullptr, lists[kListExtraBalls], nullptr, nullptr);
    CollideSpriteLists(lists[kListShots], hooks.shotBrick, nullptr, lists[kListBricks], nullptr, nullptr);
    // Extra balls have no pass against shots.
    CollideSpriteLists(lists[kListShots], hooks.shotBall, nullptr, lists[kListBalls], nullptr, nullptr);
}
