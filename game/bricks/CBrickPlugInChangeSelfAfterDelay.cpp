#include "game/bricks/CBrickPlugInChangeSelfAfterDelay.h"

#include <cstdint>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/bricks/BrickTargetedByCount.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"

IMPLEMENT_CLASS(CBrickPlugInChangeSelfAfterDelay, CBrickPlugIn, 1.0f,
                &CBrickPlugInChangeSelfAfterDelay::RegisterProperties);

void CBrickPlugInChangeSelfAfterDelay::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Internal");
    info.SetDescription("Added automatically during play when a change-area brick is destroyed; not meant to be "
                        "placed in the level editor.");
    info.AddProperty(new CUIntProperty("Updates Until Change", "60ths of a second",
                                       Member(&CBrickPlugInChangeSelfAfterDelay::m_UpdatesUntilChange), kEditable, 10,
                                       {}, 0, 0));
    info.AddProperty(new CListItemProperty("Change To Brick Style",
                                           Member(&CBrickPlugInChangeSelfAfterDelay::m_ChangeToStyle),
                                           &GetStyleSheetList(), kEditable, nullptr, {}, false));
}

CBrickPlugInChangeSelfAfterDelay::CBrickPlugInChangeSelfAfterDelay()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInChangeSelfAfterDelay::~CBrickPlugInChangeSelfAfterDelay()
{
    DestructOwnPropertyValues();
}

CBrickPlugInChangeSelfAfterDelay* CBrickPlugInChangeSelfAfterDelay::Create(float delaySeconds, uint32_t styleIndex)
{
    auto* plugIn = new CBrickPlugInChangeSelfAfterDelay;
    plugIn->ResetToDefaults();
    plugIn->m_ChangeToStyle = styleIndex;
    plugIn->m_UpdatesUntilChange = SecondsToUpdates(delaySeconds);
    return plugIn;
}

void CBrickPlugInChangeSelfAfterDelay::Update(PlugInUpdateInfo*)
{
    if (m_UpdatesUntilChange > 0)
        --m_UpdatesUntilChange;
}

void CBrickPlugInChangeSelfAfterDelay::LateUpdate(bool* removed)
{
    if (m_UpdatesUntilChange > 0 || !m_Brick)
        return;
    CBrickBase* brick = m_Brick;
    // Only a child of the root can take itself out. Deeper down (a hand-made
    // round file) the new brick would copy it and the old tree would delete
    // it a second time: it does nothing there.
    bool inRoot = false;
    for (uint32_t i = 0; i < brick->m_PlugIns.m_PlugInCount; ++i)
        inRoot = inRoot || brick->m_PlugIns.m_PlugIns[i] == this;
    if (!inRoot)
        return;
    *removed = true;
    brick->m_PlugIns.RemovePlugIn(this);
    ReplaceBrick(brick);
    delete this;
}

void CBrickPlugInChangeSelfAfterDelay::ReplaceBrick(CBrickBase* brick)
{
    CLayeredSprite* oldSprite = brick->m_Sprite;
    CSpriteList* list = oldSprite ? oldSprite->m_List : nullptr;
    // Without a list nobody would own the new sprite: the brick stays as it is.
    if (!list)
        return;
    CLayeredSprite* newSprite = GetStyleSheetList().CreateBrickSprite(m_ChangeToStyle);
    CBrickBase* newBrick = newSprite ? GetBrickOfSprite(newSprite) : nullptr;
    if (!newBrick)
    {
        delete newSprite; // a style that makes no brick: nothing changes
        return;
    }
    newBrick->CopyFrom(brick);
    newBrick->SetStyleSheet(m_ChangeToStyle);
    // The stinger missiles aiming at the old brick stay with it and are nulled with it.
    SetTargetedByCount(newBrick, 0);
    newSprite->m_Position = oldSprite->m_Position;
    newSprite->m_IntPosition = oldSprite->m_IntPosition;
    list->Replace(oldSprite, newSprite);
    delete oldSprite; // and with it the old brick
    newBrick->m_PlugIns.SetBrick(newBrick);
}
