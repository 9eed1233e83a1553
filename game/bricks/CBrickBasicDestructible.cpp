/*
 * Ties a brick to the effects its style sheet names. The sheet stores list indices rather than
 * pointers, filled from its properties or from a legacy record, and the brick looks them up at the
 * moment it shows its image or breaks. Control runs from the brick to its accepted sheet and then
 * to the shared sequence, sound and generator lists. A brick without a fitting sheet or sprite
 * skips its effects, yet its destruction still goes on.
 */
#include "game/bricks/CBrickBasicDestructible.h"
#include "game/bricks/BrickImageBodies.h"

#include "game/bricks/CBrickInfo.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CBrickStyleSheetBasicDestructible, CBrickStyleSheet, 0.0f,
                         &CBrickStyleSheetBasicDestructible::RegisterProperties);

void CBrickStyleSheetBasicDestructible::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetBasicDestructible;
    info.AddProperty(new CListItemProperty("Primary Sequence", Member(&Sheet::m_PrimarySequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Destroyed Seq", Member(&Sheet::m_DestroyedSeq), &GetSequenceList(),
                                           kEditable, "!None", {}, true));
    info.AddProperty(new CListItemProperty("Destroyed Sound", Member(&Sheet::m_DestroyedSound), &GetSoundList(),
                                           kEditable, "Pop Brick.wav", {}, true));
    info.AddProperty(new CListItemProperty("Particles/Break Particle Gen", Member(&Sheet::m_BreakParticleGen),
                                           &GetParticleGeneratorList(), kEditable, "!None", {}, true));
}

CBrickStyleSheetBasicDestructible::CBrickStyleSheetBasicDestructible()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetBasicDestructible::~CBrickStyleSheetBasicDestructible()
{
    DestructOwnPropertyValues();
}

CSequence* CBrickStyleSheetBasicDestructible::GetPrimarySequence()
{
    // The index is resolved on each call and no pointer is kept, so a changed property takes
    // effect the next time the image is applied.
    return GetSequenceList().GetAt(m_PrimarySequence);
}

void CBrickStyleSheetBasicDestructible::CopyDestructibleFields(CBrickInfo* info)
{
    // These are list indices taken over as they stand, with no range check here.
    m_PrimarySequence = info->m_PrimarySequence;
    m_DestroyedSeq = info->m_DestroyedSeq;
    m_DestroyedSound = info->m_DestroyedSound;
    m_BreakParticleGen = info->m_BreakParticleGen;
}

bool CBrickStyleSheetBasicDestructible::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheet::InitFromBrickInfo(info);
    CopyDestructibleFields(info);
    // A concrete sheet drops this result and returns its own test of the record's kind, as
    // CBrickStyleSheetChangeArea does. The fields have been overwritten by then, whatever the
    // answer.
    return false;
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CBrickBasicDestructible, CBrickBase, 0.0f, &CBrickBasicDestructible::RegisterProperties);

void CBrickBasicDestructible::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CBoolProperty("Should Be Destroyed If Hit By Player Ship",
                                       Member(&CBrickBasicDestructible::m_DestroyedByShip), kEditable, true, {}));
    // Acts on the property added last, so it has to stay directly behind its AddProperty call.
    info.GetLastProperty()->SetSkipWhenDefault(true);
}

CBrickBasicDestructible::CBrickBasicDestructible()
{
    ConstructOwnPropertyValues();
}

CBrickBasicDestructible::~CBrickBasicDestructible()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickBasicDestructible::GetStyleSheetClass()
{
    return CBrickStyleSheetBasicDestructible::SGetClassInfo();
}

CBrickStyleSheetBasicDestructible* CBrickBasicDestructible::GetDestructibleSheet()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    // The class test must come before the cast below, because static_cast checks nothing at run
    // time.
    if (!sheet || !sheet->IsKindOf(CBrickStyleSheetBasicDestructible::SGetClassInfo()))
        return nullptr;
    return static_cast<CBrickStyleSheetBasicDestructible*>(sheet);
}

void CBrickBasicDestructible::ApplyStyleSheetImage()
{
    // Any accepted sheet will do here, as GetPrimarySequence is virtual and no destructible field
    // is read.
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    if (!sheet || !m_Sprite)
        return;
    AddLayerAtRandomPhase(m_Sprite, sheet->GetPrimarySequence());
}

// The leading :: in the body reaches the free function of the same name, which this method would
// otherwise hide.
void CBrickBasicDestructible::ShowOnFirstLayer(uint32_t sequence)
{
    ::ShowOnFirstLayer(m_Sprite, sequence);
}

void CBrickBasicDestructible::AnimateImage()
{
    LoopFirstLayer(m_Sprite);
}

uint32_t CBrickBasicDestructible::OnDestroyed(const BrickDestroyInfo& info)
{
    CBrickStyleSheetBasicDestructible* sheet = GetDestructibleSheet();
    // Leaving early skips only the effects; the return value is the same on both paths.
    if (!sheet || !m_Sprite || info.silent)
        return kDestroyGoesOn;
    PlaySoundById(sheet->m_DestroyedSound);
    CPlayfield* field = GetPlayfield();
    // Index 0 means no effect, for the sequence as well as for the particle generator below.
    if (field && sheet->m_DestroyedSeq != 0)
        field->SpawnEffectAtSprite(m_Sprite, GetSequenceList().GetAt(sheet->m_DestroyedSeq));
    if (field && sheet->m_BreakParticleGen != 0)
        field->SpawnSparksOverBrick(m_Sprite, GetParticleGeneratorList().GetAt(sheet->m_BreakParticleGen), sheet);
    return kDestroyGoesOn;
}
