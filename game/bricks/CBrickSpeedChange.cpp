/*
 * Lets balls fly through a brick and changes the speed of those that touch it for a limited time.
 * The sheet holds the factor, sound and particles, while each brick holds its own boost time.
 * HitReaction applies the change and starts the m_Retrigger count-down, which AnimateImage runs
 * off one update at a time, so one passage does not trigger the brick again in every update of
 * contact.
 */
#include "game/bricks/CBrickSpeedChange.h"

#include <cmath>

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickSpeedChangeTypeName("Speed Changer", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetSpeedChange, CBrickStyleSheet, 0.0f, &CBrickStyleSheetSpeedChange::RegisterProperties);

void CBrickStyleSheetSpeedChange::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetSpeedChange;
    const auto item = [&info](const char* name, uint32_t Sheet::*member, VirtualArrayBase* list,
                              const char* defaultItem) {
        info.AddProperty(new CListItemProperty(name, Member(member), list, kEditable, defaultItem, {}, true));
    };
    item("Primary Sequence", &Sheet::m_PrimarySequence, &GetSequenceList(), nullptr);
    item("Speed Change/Sound", &Sheet::m_Sound, &GetSoundList(), nullptr);
    // GetLastProperty means the one added just before, so this line has to stay directly behind
    // the sound's registration.
    info.GetLastProperty()->SetHelpText("Played when a ball passes");
    info.AddProperty(new CFloatProperty("Speed Change/Multiplier", "X", Member(&Sheet::m_Multiplier), kEditable, 1.0f,
                                        {}, 0.0f, 0.0f, 0.05f));
    item("Speed Change/Particle Gen To Give To Ball", &Sheet::m_BallParticleGen, &GetParticleGeneratorList(), "!None");
    item("Particles/Activation Particle Gen", &Sheet::m_ActivationParticleGen, &GetParticleGeneratorList(), "!None");
}

CBrickStyleSheetSpeedChange::CBrickStyleSheetSpeedChange()
{
    ConstructOwnPropertyValues();
    SetDefaultShapes();
}

CBrickStyleSheetSpeedChange::~CBrickStyleSheetSpeedChange()
{
    DestructOwnPropertyValues();
}

// Runs after the base class has set itself up, in the constructor and again in ResetToDefaults, so
// that these narrow shapes replace whatever the base left.
void CBrickStyleSheetSpeedChange::SetDefaultShapes()
{
    m_CollisionPoly = MakeClosedRectangle(10.875f, 11.0f);
    m_GridPolygon = MakeClosedRectangle(11.0f, 20.0f);
}

void CBrickStyleSheetSpeedChange::ResetToDefaults()
{
    CBrickStyleSheet::ResetToDefaults();
    SetDefaultShapes();
}

CClassInfo* CBrickStyleSheetSpeedChange::GetBrickClass()
{
    return CBrickSpeedChange::SGetClassInfo();
}

CSequence* CBrickStyleSheetSpeedChange::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_PrimarySequence);
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickSpeedChange, CBrickBase, 0.0f, &CBrickSpeedChange::RegisterProperties);

void CBrickSpeedChange::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CFloatProperty("Speed Boost Time", "seconds", Member(&CBrickSpeedChange::m_SpeedBoostTime),
                                        kEditable, 2.0f, {}, 0.0f, 0.0f, 0.1f));
}

CBrickSpeedChange::CBrickSpeedChange()
{
    ConstructOwnPropertyValues();
}

CBrickSpeedChange::~CBrickSpeedChange()
{
    DestructOwnPropertyValues();
}

const char* CBrickSpeedChange::GetTypeDisplayName()
{
    return s_brickSpeedChangeTypeName.CStr();
}

void CBrickSpeedChange::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

CClassInfo* CBrickSpeedChange::GetStyleSheetClass()
{
    return CBrickStyleSheetSpeedChange::SGetClassInfo();
}

void CBrickSpeedChange::ApplyStyleSheetImage()
{
    // A freshly applied image makes the brick ready to trigger at once.
    m_Retrigger = 0;
    if (CBrickStyleSheet* sheet = GetAcceptedStyleSheet())
        AddLayerAtRandomPhase(m_Sprite, sheet->GetPrimarySequence());
}

void CBrickSpeedChange::AnimateImage()
{
    if (m_Retrigger > 0)
        --m_Retrigger;
    LoopFirstLayer(m_Sprite);
}

uint32_t CBrickSpeedChange::GetBoostUpdates() const
{
    // Clamped in float first: a huge or NaN time never reaches the conversion.
    const float updates = std::trunc(m_SpeedBoostTime) * 60.0f;
    // Written as a negation so that NaN, which fails every comparison, also ends up at 1. A time
    // of 0.5 seconds truncates to 0 and gets 1 too.
    if (!(updates >= 1.0f))
        return 1;
    // 61 seconds would be 3660 updates and are held at 3600, which also keeps the signed casts in
    // HitReaction in range.
    return updates > float(kMaxBoostUpdates) ? kMaxBoostUpdates : uint32_t(updates);
}

uint32_t CBrickSpeedChange::HitReaction(CSpriteAI* hitter, const Vector2D&)
{
    // The count-down belongs to the brick, not to a ball: a second ball arriving within the 21
    // updates passes unchanged. Such a contact does not restart the count-down, and other sprites
    // never start it.
    if (m_Retrigger > 0 || !hitter || !hitter->IsKindOf(CBallAI::SGetClassInfo()))
        return kHitNoEffect;
    auto* ball = static_cast<CBallAI*>(hitter);
    auto* sheet = static_cast<CBrickStyleSheetSpeedChange*>(GetAcceptedStyleSheet());
    if (sheet)
    {
        const uint32_t updates = GetBoostUpdates();
        ball->ChangeSpeedOverTime(sheet->m_Multiplier, int32_t(updates));
        // The ball wears the effect for half of the boost: 120 updates of changed speed give 60 of
        // particles. With no generator chosen the call is still made, with zeros.
        if (sheet->m_BallParticleGen != 0)
            ball->SetSpeedChangeEffect(sheet->m_BallParticleGen, int32_t(updates / 2));
        else
            ball->SetSpeedChangeEffect(0, 0);
        if (m_Sprite)
        {
            PlaySoundById(sheet->m_Sound);
            CPlayfield* field = GetPlayfield();
            if (field && sheet->m_ActivationParticleGen != 0)
                field->SpawnSparksOverBrick(m_Sprite, GetParticleGeneratorList().GetAt(sheet->m_ActivationParticleGen),
                                            sheet);
        }
    }
    // Reached without a sheet as well, so the pause starts even when the ball's speed was left
    // alone.
    m_Retrigger = kRetrigger;
    return kHitNoEffect;
}
