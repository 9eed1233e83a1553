/*
 * Holds what brick laying machines share: which bricks are still to be laid, which one is cheapest
 * to lay next, how a laid brick appears and how the layout ends. All of it works on the
 * playfield's brick list, walked afresh at each call. ChosenBrick keeps a machine's choice between
 * updates as an object pointer that ObjectGoing clears.
 */
#include "game/bricks/CBrickLayer.h"

#include "game/bricks/CBrickBase.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "sound/SoundList.h"

IMPLEMENT_ABSTRACT_CLASS(CBrickLayer, CObject, 1.0f, nullptr);

CBrickLayer::CBrickLayer()
{
    ConstructOwnPropertyValues();
}

CBrickLayer::~CBrickLayer()
{
    DestructOwnPropertyValues();
}

bool CBrickLayer::IsWaitingToBeLaid(CSprite* sprite)
{
    if (sprite->m_Flags & CSprite::SPRITE_ACTIVE)
        return false;
    CBrickBase* brick = GetBrickOfSprite(sprite);
    return brick && brick->m_SpawnedByBrickLayer && !brick->IsPresentAtRoundStart();
}

CSprite* CBrickLayer::FindCheapestWaitingBrick(const std::function<float(const CSprite&)>& cost)
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return nullptr;
    CSprite* best = nullptr;
    float bestCost = 1e10f;
    for (CSprite* sprite = field->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
    {
        if (!IsWaitingToBeLaid(sprite))
            continue;
        const float c = cost(*sprite);
        if (c < bestCost)
        {
            // Only a strictly lower cost replaces the best, so costs 9, 4, 4 pick the second
            // sprite.
            bestCost = c;
            best = sprite;
        }
    }
    return best;
}

void ChosenBrick::Choose(CSprite* sprite)
{
    CBrickBase* brick = GetBrickOfSprite(sprite);
    m_brick = brick ? static_cast<CObject*>(brick) : nullptr;
    // ObjectGoing leaves this flag set when it clears m_brick; that is how Lost tells a vanished
    // brick from no choice at all.
    m_chosen = m_brick != nullptr;
}

CSprite* ChosenBrick::Sprite() const
{
    CPlayfield* field = GetPlayfield();
    if (!field || !m_brick)
        return nullptr;
    for (CSprite* sprite = field->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
        if (CBrickBase* brick = GetBrickOfSprite(sprite); brick && static_cast<CObject*>(brick) == m_brick)
            return sprite;
    return nullptr;
}

void ChosenBrick::ObjectGoing(CObject* object)
{
    if (object == m_brick)
        m_brick = nullptr;
}

void CBrickLayer::ShowLaidBrick(CSprite* sprite)
{
    GetSoundList().PlayByName("Brick Placed.WAV");
    sprite->SetActive(true);
}

void CBrickLayer::ShowAllAndBeginPlay()
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return;
    for (CSprite* sprite = field->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
    {
        if (sprite->m_Flags & CSprite::SPRITE_ACTIVE)
            continue;
        // Unlike IsWaitingToBeLaid this does not ask IsPresentAtRoundStart, so a hidden flagged
        // brick shows whatever that answers.
        if (CBrickBase* brick = GetBrickOfSprite(sprite); brick && brick->m_SpawnedByBrickLayer)
            sprite->SetActive(true);
    }
    field->BeginBallInPlay();
}
