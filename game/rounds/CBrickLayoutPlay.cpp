// A round on the playfield: the round start, the editor's placement and the
// background theme, which demos record and replay.
#include "game/play/BrickNameMap.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/StreamHandlerRegistration.h"
#include "sound/CDemoRecorder.h"

namespace
{
StreamHandlerFunction s_applyBackgroundHandler("!CBrickLayout::ApplyBackgroundThemeFromStream",
                                               StreamHandlerRegistration::kDemoHandlerFlags,
                                               &CBrickLayout::ApplyBackgroundThemeFromStream);

// The brick on a new sprite at the tail of the brick list; inactive when
// presence counts and the brick is absent at round start.
void PutBrickOnList(CBrickBase* brick, CSpriteList* list, bool applyPresence)
{
    auto* sprite = new CLayeredSprite();
    brick->AttachToSprite(sprite);
    if (applyPresence && !brick->IsPresentAtRoundStart())
        sprite->SetActive(false);
    list->Append(sprite);
}

CBrickBase* CloneBrick(const CBrickBase* brick)
{
    return static_cast<CBrickBase*>(brick->Clone(0, 0xFFFFFFFFu));
}

} // namespace

void DetachBricksFromPlayfieldSprites()
{
    CPlayfield* playfield = GetPlayfield();
    if (!playfield)
        return;
    // A detached brick forgets its sprite, which goes next: a holder of the
    // brick (the editor's selection) must not reach a freed sprite through it.
    for (CSprite* sprite = playfield->GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
        if (CSpriteAI* ai = sprite->RemoveAIOfClass(CBrickBase::SGetClassInfo()))
            static_cast<CBrickBase*>(ai)->m_Sprite = nullptr;
    // The cache may answer with these bricks, whose sprites go next.
    GetBrickNameMap().Clear();
}

void CBrickLayout::PutOnPlayfield(bool applyPresence, bool ownBricks)
{
    AssignAutomaticPowerUps();
    CPlayfield* playfield = GetPlayfield();
    if (!playfield)
        return;
    playfield->GetList(kListBackLayer)->DeleteAll();
    playfield->GetList(kListFrontLayer)->DeleteAll();
    // The editor's bricks on the list belong to a layout: only their sprites go.
    if (ownBricks)
        DetachBricksFromPlayfieldSprites();
    CSpriteList* bricks = playfield->GetList(kListBricks);
    bricks->DeleteAll();
    for (uint32_t i = 0; i < m_BrickCount; ++i)
    {
        CBrickBase* brick = m_InitialBrickLayout[i];
        if (brick)
            PutBrickOnList(ownBricks ? brick : CloneBrick(brick), bricks, applyPresence);
    }
    ApplyBackground(m_BackgroundType, ownBricks);
}

void CBrickLayout::StartRound(bool applyPresence)
{
    PutOnPlayfield(applyPresence, false);
}

const DString& CBrickLayout::GetShownName() const
{
    return m_DisplayName.localized.IsEmpty() ? m_DisplayName.text : m_DisplayName.localized;
}

PlayBackground* CBrickLayout::GetPlayBackground() const
{
    BackgroundDefinitionList& list = GetBackgroundList();
    return m_BackgroundType < list.GetCount() ? list.GetAt(m_BackgroundType) : nullptr;
}

void CBrickLayout::PlaceForEditor(bool applyPresence)
{
    PutOnPlayfield(applyPresence, true);
}

void CBrickLayout::ApplyBackground(uint32_t backgroundIndex, bool backgroundOnly)
{
    BackgroundDefinitionList& list = GetBackgroundList();
    CDemoRecorder& recorder = GetDemoRecorder();
    // An empty list is announced with no items, which a reader refuses:
    // nothing is recorded then, and nothing is applied either.
    if (recorder.IsRecording() && list.GetCount() != 0)
    {
        MessageStream& stream = recorder.GetStream();
        if (stream.BeginMessage(&s_applyBackgroundHandler, 2))
            stream.WriteItemRef(backgroundIndex, &list);
    }
    CBackgroundDefinition* background = list.GetAt(backgroundIndex);
    CPlayfield* playfield = GetPlayfield();
    if (!playfield)
        return;
    playfield->SetBackground(background);
    if (backgroundOnly || !background)
        return;

    CSpriteList* bricks = playfield->GetList(kListBricks);
    for (uint32_t i = 0; i < background->m_EveryLevelBrickCount; ++i)
    {
        if (CBrickBase* brick = background->m_EveryLevelBricks[i])
            PutBrickOnList(CloneBrick(brick), bricks, true);
    }

    if (BrickGame_GetBackgroundDetailLevel() != kDetailAnimatedBackground)
        return;
    for (uint32_t i = 0; i < background->m_SpriteGeneratorCount; ++i)
    {
        const CBackgroundSpriteGenerator& generator = background->m_SpriteGenerators[i];
        CSpriteList* layer =
            playfield->GetList(generator.m_Layer == kBackgroundSprites ? kListBackLayer : kListFrontLayer);
        for (uint32_t n = 0; n < generator.m_Count && generator.m_Type; ++n)
        {
            auto* sprite = new CLayeredSprite();
            sprite->m_Flags |= CSprite::SPRITE_NOT_RECORDED;
            sprite->AddAI(static_cast<CSpriteAI*>(generator.m_Type->Clone(0, 0xFFFFFFFFu)));
            layer->Append(sprite);
        }
    }
}

void CBrickLayout::ApplyBackgroundThemeFromStream(MessageStream& stream)
{
    if (CPlayfield* playfield = GetPlayfield())
        playfield->ClearAllLists();
    ApplyBackground(stream.ReadItemRef(&GetBackgroundList()), false);
}

CBrickLayout* GetCurrentLayout(const CPlayfield& field)
{
    return static_cast<CBrickLayout*>(field.GetCurrentRound());
}
