/*
 * Keeps a starfish in the game after its ball is lost. The out-of-play message makes the plug-in
 * read its ball's position and search the ball list for another carrier, with the ship as the
 * fallback. The plug-in object itself does not move: the receiving ball gets a newly created one.
 */
#include "game/play/CBallPlugInStarFish.h"

#include "game/play/CBallAI.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/GameMessages.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "objects/CMessage.h"

IMPLEMENT_CLASS(CBallPlugInStarFish, CBallPlugIn, 1.0f, &CBallPlugInStarFish::RegisterProperties);

namespace
{

uint32_t BallOutOfPlayId()
{
    // Registered on the first call and kept, so later events compare only the id.
    static const uint32_t id = RegisterMessageType(GameMessage::kBallOutOfPlay);
    return id;
}
} // namespace

void CBallPlugInStarFish::RegisterProperties(CClassInfo& info)
{
    using T = CBallPlugInStarFish;
    info.SetCategory("Underwater");
    info.AddProperty(new CListItemProperty("Image", Member(&T::m_Image), &GetSequenceList(), kEditable,
                                           "Starfish Ball Overlay", {}, true));
    info.AddProperty(new CListItemProperty("Small Image", Member(&T::m_SmallImage), &GetSequenceList(), kEditable,
                                           "Starfish overlay small", {}, true));
}

CBallPlugInStarFish::CBallPlugInStarFish()
{
    ConstructOwnPropertyValues();
}

CBallPlugInStarFish::~CBallPlugInStarFish()
{
    DestructOwnPropertyValues();
}

void CBallPlugInStarFish::OnBallEvent(CMessage& message)
{
    if (message.GetTypeId() != BallOutOfPlayId())
        return;
    // The position comes from the ball's sprite, so without a sprite nothing is handed on.
    CLayeredSprite* sprite = GetBallSprite();
    if (sprite)
        GiveStarfishToNearestBallOrShip(sprite->m_Position);
}

void CBallPlugInStarFish::DrawOverlay(CFrameInterface* target)
{
    if (!m_Ball)
        return;
    DrawSequenceOnBall(target, m_Ball->m_IsSmall ? m_SmallImage : m_Image);
}

bool GiveStarfishToNearestBall(const Vector2D* point)
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return false;
    CBallAI* chosen = nullptr;
    // Compared with squared distances, so a ball 10,000,000 or more pixels away is not chosen.
    float best = 1.0e14f;
    for (CSprite* sprite = field->GetList(kListBalls)->GetHead(); sprite; sprite = sprite->m_Next)
    {
        // A ball already leaving play would never hand the starfish on.
        if (sprite->m_Flags & CSprite::SPRITE_DEAD)
            continue;
        CBallAI* ball = GetBallOfSprite(sprite);
        // Skipping carriers prevents a second starfish on one ball, and also passes over a losing
        // ball that still holds its own.
        if (!ball || ball->FindPlugInOfClass(CBallPlugInStarFish::SGetClassInfo()))
            continue;
        if (!point)
        {
            // No break here: each later candidate replaces the earlier one.
            chosen = ball;
            continue;
        }
        const float dx = sprite->m_Position.x - point->x;
        const float dy = sprite->m_Position.y - point->y;
        // The square root is not needed for comparing; offsets of 3 and 4 give 25.
        const float distance = dx * dx + dy * dy;
        if (distance < best)
        {
            best = distance;
            chosen = ball;
        }
    }
    if (!chosen)
        return false;
    // Created only once a ball is chosen, so the failing path has nothing to free; AddPlugIn then
    // takes ownership.
    auto* starfish = new CBallPlugInStarFish();
    starfish->ResetToDefaults();
    chosen->AddPlugIn(starfish);
    return true;
}

void GiveStarfishToNearestBallOrShip(const Vector2D& point)
{
    if (GiveStarfishToNearestBall(&point))
        return;
    if (CPlayerShipAI* ship = GetPlayerShipAI())
        ship->AddStarfish();
}
