/*
 * Dissolves a brick and then destroys it. SetBrick makes the sprite draw through the dissolve held
 * in this plug-in, and Update advances it by the elapsed seconds until it has passed its end.
 */
#include "game/bricks/CBrickPlugAcid.h"

#include "game/bricks/CBrickBase.h"
#include "game/play/CLayeredSprite.h"

IMPLEMENT_ABSTRACT_CLASS(CBrickPlugAcid, CBrickPlugIn, 0.0f, nullptr);

CBrickPlugAcid::CBrickPlugAcid()
{
    ConstructOwnPropertyValues();
}

CBrickPlugAcid::CBrickPlugAcid(uint32_t maskSequence, uint32_t overlaySequence, int32_t offsetX, int32_t offsetY)
    : m_Dissolve(maskSequence, overlaySequence, offsetX, offsetY)
{
    ConstructOwnPropertyValues();
}

CBrickPlugAcid::~CBrickPlugAcid()
{
    DestructOwnPropertyValues();
}

void CBrickPlugAcid::SetBrick(CBrickBase* brick)
{
    m_Brick = brick;
    CSprite* sprite = brick ? brick->m_Sprite : nullptr;
    if (!sprite)
        return;
    sprite->m_Flags &= ~uint32_t(CSprite::SPRITE_COLLIDABLE);
    sprite->m_Flags |= CSprite::SPRITE_NOT_RECORDED;
    // The sprite keeps a pointer into this object, so the plug-in must live as long as the sprite
    // draws with it.
    sprite->m_BlitType = &m_Dissolve;
    sprite->SetNoShadow(true);
}

void CBrickPlugAcid::Update(PlugInUpdateInfo* info)
{
    if (!m_Brick)
        return;
    // Tested before advancing, so destruction is first requested on the update after the one that
    // passed the end.
    if (m_Dissolve.m_Done)
    {
        // A refused destruction is tried again next update.
        m_Brick->Destroy({nullptr, true});
        return;
    }
    m_Dissolve.Advance(info->seconds);
    m_Dissolve.m_Done = m_Dissolve.HasPassedEnd();
}

bool CBrickPlugAcid::IsDissolving(const CBrickBase& brick)
{
    // Only plug-ins directly in the brick's root group are checked, not ones nested deeper.
    const CBrickPlugInSimultaneous& root = brick.m_PlugIns;
    for (uint32_t i = 0; i < root.m_PlugInCount; ++i)
        if (root.m_PlugIns[i] && root.m_PlugIns[i]->IsKindOf(CBrickPlugAcid::SGetClassInfo()))
            return true;
    return false;
}
