/*
 * Pairs an obstacle brick with the style sheet that gives it its picture and hit sound. The sheet
 * takes both from a brick info of the obstacle kind and names the brick class; the brick names the
 * sheet class in return, and asks for its accepted sheet when it builds its image and when it is
 * hit. Acid contact and shoves from other bricks are handed to shared helpers.
 */
#include "game/bricks/CBrickBallDeflector.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/CLayeredSprite.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickBallDeflectorTypeName("Ball Deflector", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetBallDeflector, CBrickStyleSheet, 0.0f,
                &CBrickStyleSheetBallDeflector::RegisterProperties);

void CBrickStyleSheetBallDeflector::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetBallDeflector;
    info.AddProperty(new CListItemProperty("Primary Sequence", Member(&Sheet::m_PrimarySequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Indestructible Sound", Member(&Sheet::m_IndestructibleSound),
                                           &GetSoundList(), kEditable, nullptr, {}, true));
    // Applies to the property added last, so it must directly follow the sound's AddProperty.
    info.GetLastProperty()->SetHelpText("Played whenever something hits the deflector");
}

CBrickStyleSheetBallDeflector::CBrickStyleSheetBallDeflector()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetBallDeflector::~CBrickStyleSheetBallDeflector()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetBallDeflector::InitFromBrickInfo(CBrickInfo* info)
{
    // The base part runs for any info and its result is not used; only an obstacle goes on to fill
    // the two fields below, and false tells the caller that this sheet does not claim the info.
    CBrickStyleSheet::InitFromBrickInfo(info);
    if (info->m_BrickType != kBrickKindObstacle)
        return false;
    m_PrimarySequence = info->m_PrimarySequence;
    m_IndestructibleSound = info->m_IndestructibleSound;
    return true;
}

CClassInfo* CBrickStyleSheetBallDeflector::GetBrickClass()
{
    return CBrickBallDeflector::SGetClassInfo();
}

CSequence* CBrickStyleSheetBallDeflector::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_PrimarySequence);
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickBallDeflector, CBrickBase, 0.0f, nullptr);

CBrickBallDeflector::CBrickBallDeflector()
{
    ConstructOwnPropertyValues();
}

CBrickBallDeflector::~CBrickBallDeflector()
{
    DestructOwnPropertyValues();
}

const char* CBrickBallDeflector::GetTypeDisplayName()
{
    return s_brickBallDeflectorTypeName.CStr();
}

void CBrickBallDeflector::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

CClassInfo* CBrickBallDeflector::GetStyleSheetClass()
{
    return CBrickStyleSheetBallDeflector::SGetClassInfo();
}

void CBrickBallDeflector::ApplyStyleSheetImage()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    // Without an accepted sheet no layer is added.
    if (sheet)
        AddLayerAtRandomPhase(m_Sprite, sheet->GetPrimarySequence());
}

void CBrickBallDeflector::AnimateImage()
{
    LoopFirstLayer(m_Sprite);
}

uint32_t CBrickBallDeflector::HitReaction(CSpriteAI*, const Vector2D&)
{
    // The cast below relies on accepted sheets being of the class that GetStyleSheetClass names,
    // so the two must change together. With no sheet or no sprite the hit is silent, but the
    // result is the same.
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    if (sheet && m_Sprite)
        PlaySoundById(static_cast<CBrickStyleSheetBallDeflector*>(sheet)->m_IndestructibleSound);
    return kHitNoEffect;
}

void CBrickBallDeflector::OnBumpedByBrick(CBrickBase* mover, const Vector2D&, bool destroying)
{
    // The deflector passes itself as the obstacle and the mover as the brick that may be
    // destroyed.
    DestroyShovedBrick(this, mover, destroying);
}
