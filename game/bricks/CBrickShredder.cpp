/*
 * Counts ordinary hits on a brick and gives way only when the count reaches its limit, answering
 * the earlier ones with a sound. The sheet supplies that sound, either as an edited property or
 * taken over from a CBrickInfo. A brick shoved into it is handled apart from the count, which
 * starts again whenever the sheet's image is applied.
 */
#include "game/bricks/CBrickShredder.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/CBrickInfo.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickShredderTypeName("Shredder", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetShredder, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetShredder::RegisterProperties);

void CBrickStyleSheetShredder::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Indestructible Sound",
                                           Member(&CBrickStyleSheetShredder::m_IndestructibleSound), &GetSoundList(),
                                           CPropertyDescriptor::kEditorEditable, nullptr, {}, true));
    info.GetLastProperty()->SetHelpText("Played on every hit that does no damage");
    info.GetLastProperty()->SetOldName("Damaged Sound");
}

CBrickStyleSheetShredder::CBrickStyleSheetShredder()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetShredder::~CBrickStyleSheetShredder()
{
    DestructOwnPropertyValues();
}

// The base part is filled in first and its result is dropped, so acceptance hangs on the brick
// kind alone. On a refusal the base values have already been written, while the sound stays as it
// was.
bool CBrickStyleSheetShredder::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    if (info->m_BrickType != kBrickKindShredder)
        return false;
    m_IndestructibleSound = info->m_IndestructibleSound;
    return true;
}

CClassInfo* CBrickStyleSheetShredder::GetBrickClass()
{
    return CBrickShredder::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickShredder, CBrickBasicDestructible, 0.0f, nullptr);

CBrickShredder::CBrickShredder()
{
    ConstructOwnPropertyValues();
}

CBrickShredder::~CBrickShredder()
{
    DestructOwnPropertyValues();
}

const char* CBrickShredder::GetTypeDisplayName()
{
    return s_brickShredderTypeName.CStr();
}

CClassInfo* CBrickShredder::GetStyleSheetClass()
{
    return CBrickStyleSheetShredder::SGetClassInfo();
}

void CBrickShredder::ApplyStyleSheetImage()
{
    m_PlainHits = 0;
    CBrickBasicDestructible::ApplyStyleSheetImage();
}

uint32_t CBrickShredder::HitReaction(CSpriteAI*, const Vector2D&)
{
    // Hits 1 to 24 fall through to the sound, and the 25th returns before it. The comparison is
    // "at least", so if the brick outlives that hit, later ones ask for destruction again.
    if (++m_PlainHits >= kHitsToDestroy)
        return kHitDestroys;
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    // A missing sheet or sprite only silences the hit; it has been counted already.
    if (sheet && m_Sprite)
        PlaySoundById(static_cast<CBrickStyleSheetShredder*>(sheet)->m_IndestructibleSound);
    return kHitNoEffect;
}

void CBrickShredder::OnBumpedByBrick(CBrickBase* mover, const Vector2D&, bool destroying)
{
    DestroyShovedBrick(this, mover, destroying);
}
