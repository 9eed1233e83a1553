/*
 * Implements a brick that shrugs off hits until a fixed number has been counted. HitReaction
 * counts every hit, whoever made it, and plays the sheet's sound until the limit destroys the
 * brick; ApplyStyleSheetImage starts the count afresh. The sheet adds that sound to the basic
 * destructible fields and accepts a single brick kind.
 */
#include "game/bricks/CBrickNearlyIndestructible.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/CBrickInfo.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickNearlyIndestructibleTypeName("Indestructible", "Brick type name in the level editor");
} // namespace

IMPLEMENT_CLASS(CBrickStyleSheetNearlyIndestructible, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetNearlyIndestructible::RegisterProperties);
IMPLEMENT_CLASS(CBrickNearlyIndestructible, CBrickBasicDestructible, 0.0f, nullptr);

void CBrickStyleSheetNearlyIndestructible::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Indestructible Sound",
                                           Member(&CBrickStyleSheetNearlyIndestructible::m_IndestructibleSound),
                                           &GetSoundList(), CPropertyDescriptor::kEditorEditable, nullptr, {}, true));
    // Applies to the property just added, so it must stay directly behind it.
    info.GetLastProperty()->SetOldName("Damaged Sound");
}

CBrickStyleSheetNearlyIndestructible::CBrickStyleSheetNearlyIndestructible()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetNearlyIndestructible::~CBrickStyleSheetNearlyIndestructible()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetNearlyIndestructible::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    // The base fields are filled before this test, so a refused sheet has already been changed.
    if (info->m_BrickType != kBrickKindIndestructible)
        return false;
    m_IndestructibleSound = info->m_IndestructibleSound;
    return true;
}

CClassInfo* CBrickStyleSheetNearlyIndestructible::GetBrickClass()
{
    return CBrickNearlyIndestructible::SGetClassInfo();
}

CBrickNearlyIndestructible::CBrickNearlyIndestructible()
{
    ConstructOwnPropertyValues();
}

CBrickNearlyIndestructible::~CBrickNearlyIndestructible()
{
    DestructOwnPropertyValues();
}

const char* CBrickNearlyIndestructible::GetTypeDisplayName()
{
    return s_brickNearlyIndestructibleTypeName.CStr();
}

CClassInfo* CBrickNearlyIndestructible::GetStyleSheetClass()
{
    return CBrickStyleSheetNearlyIndestructible::SGetClassInfo();
}

void CBrickNearlyIndestructible::ApplyStyleSheetImage()
{
    // Applying the sheet again gives the brick its full number of hits back.
    m_PlainHits = 0;
    CBrickBasicDestructible::ApplyStyleSheetImage();
}

uint32_t CBrickNearlyIndestructible::HitReaction(CSpriteAI*, const Vector2D&)
{
    // Counted before the sheet is looked up: a brick without sheet or sprite still wears out, only
    // silently.
    if (++m_PlainHits >= kHitsToDestroy)
        return kHitDestroys;
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    if (sheet && m_Sprite)
        PlaySoundById(static_cast<CBrickStyleSheetNearlyIndestructible*>(sheet)->m_IndestructibleSound);
    // Hits short of the limit report no effect, although they have been counted.
    return kHitNoEffect;
}
