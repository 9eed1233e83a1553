/*
 * Lets a goal brick break only after a ball has handed it a starfish. HitReaction looks for the
 * starfish plug-in on the ball, records the delivery in m_Delivered and asks for destruction;
 * OnDestroyed passes the request to the base class only when that flag is set.
 * ApplyStyleSheetImage clears the flag and the plain-hit count, so a goal starts afresh whenever
 * its image is applied.
 */
#include "game/bricks/CBrickStarfishGoal.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/CBallAI.h"
#include "game/play/CBallPlugInStarFish.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickStarfishGoalTypeName("Starfish Goal", "Brick type name in the level editor");
} // namespace

IMPLEMENT_CLASS(CBrickStyleSheetStarfishGoal, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetStarfishGoal::RegisterProperties);
IMPLEMENT_CLASS(CBrickStarfishGoal, CBrickBasicDestructible, 0.0f, nullptr);

void CBrickStyleSheetStarfishGoal::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetStarfishGoal;
    info.AddProperty(new CListItemProperty("Indestructible Sound", Member(&Sheet::m_IndestructibleSound),
                                           &GetSoundList(), CPropertyDescriptor::kEditorEditable, nullptr, {}, true));
    // Applies to the property added last, so this has to stay directly after "Indestructible
    // Sound".
    info.GetLastProperty()->SetOldName("Damaged Sound");
    info.AddProperty(new CListItemProperty("Completed Sound", Member(&Sheet::m_CompletedSound), &GetSoundList(),
                                           CPropertyDescriptor::kEditorEditable, nullptr, {}, true));
}

CBrickStyleSheetStarfishGoal::CBrickStyleSheetStarfishGoal()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetStarfishGoal::~CBrickStyleSheetStarfishGoal()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetStarfishGoal::GetBrickClass()
{
    return CBrickStarfishGoal::SGetClassInfo();
}

CBrickStarfishGoal::CBrickStarfishGoal()
{
    ConstructOwnPropertyValues();
}

CBrickStarfishGoal::~CBrickStarfishGoal()
{
    DestructOwnPropertyValues();
}

void CBrickStarfishGoal::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

const char* CBrickStarfishGoal::GetTypeDisplayName()
{
    return s_brickStarfishGoalTypeName.CStr();
}

CClassInfo* CBrickStarfishGoal::GetStyleSheetClass()
{
    return CBrickStyleSheetStarfishGoal::SGetClassInfo();
}

void CBrickStarfishGoal::ApplyStyleSheetImage()
{
    m_PlainHits = 0;
    m_Delivered = false;
    CBrickBasicDestructible::ApplyStyleSheetImage();
}

uint32_t CBrickStarfishGoal::HitReaction(CSpriteAI* hitter, const Vector2D&)
{
    auto* sheet = static_cast<CBrickStyleSheetStarfishGoal*>(GetAcceptedStyleSheet());
    // A null hitter, or one that is no ball, gives null here and counts as a plain hit.
    auto* ball = dynamic_cast<CBallAI*>(hitter);
    if (CBallPlugIn* starfish = ball ? ball->FindPlugInOfClass(CBallPlugInStarFish::SGetClassInfo()) : nullptr)
    {
        // Set before kHitDestroys is returned, because OnDestroyed refuses while this is false.
        m_Delivered = true;
        if (sheet)
            PlaySoundById(sheet->m_CompletedSound);
        ball->RemovePlugIn(starfish);
        return kHitDestroys;
    }
    // Hits 1 to 24 go on to the sound below. From the 25th on, kHitDestroys is returned in
    // silence, and OnDestroyed still refuses as long as nothing was delivered.
    if (++m_PlainHits >= kSilentFromHit)
        return kHitDestroys;
    if (sheet && m_Sprite)
        PlaySoundById(sheet->m_IndestructibleSound);
    return kHitNoEffect;
}

uint32_t CBrickStarfishGoal::OnDestroyed(const BrickDestroyInfo& info)
{
    if (!m_Delivered)
        return kDestroyRefused;
    return CBrickBasicDestructible::OnDestroyed(info);
}
