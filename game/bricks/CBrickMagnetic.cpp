/*
 * Runs magnet bricks as a small state machine: off, waiting, then attracting or repelling.
 * HitReaction toggles a magnet and, when another one is already waiting, launches both through
 * StartFlying. AnimateImage then moves a flying magnet on each call and destroys a waiting one
 * that has no other live magnet in the brick list. The bump handlers settle what a collision
 * destroys. The style sheet supplies images, sounds, particles and the group name that decides
 * between attraction and repulsion.
 */
#include "game/bricks/CBrickMagnetic.h"

#include <cmath>

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickMagneticTypeName("Magnetic Brick", "Brick type name in the level editor");

// The live magnet of a sprite, or null.
CBrickMagnetic* LiveMagnet(CSprite* sprite)
{
    CBrickBase* brick = GetBrickOfSprite(sprite);
    // The class test is what makes the cast below valid, so it has to stay ahead of it. Destroyed
    // bricks can still be in the list and are filtered out here.
    if (!brick || brick->IsDestroyed() || !brick->IsKindOf(CBrickMagnetic::SGetClassInfo()))
        return nullptr;
    return static_cast<CBrickMagnetic*>(brick);
}

CSpriteList* BrickList()
{
    CPlayfield* field = GetPlayfield();
    return field ? field->GetList(kListBricks) : nullptr;
}

const DString& GroupOf(CBrickStyleSheet* sheet)
{
    // Static because a reference is returned; a local string would be gone before the caller
    // compares it. The cast below expects a magnet's sheet, which is what GetSheet hands over.
    static const DString none;
    return sheet ? static_cast<CBrickStyleSheetMagnetic*>(sheet)->m_MagneticGroupName : none;
}
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetMagnetic, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetMagnetic::RegisterProperties);

void CBrickStyleSheetMagnetic::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetMagnetic;
    const auto sequence = [&info](const char* name, uint32_t Sheet::*member) {
        info.AddProperty(new CListItemProperty(name, Member(member), &GetSequenceList(), kEditable, nullptr, {}, true));
    };
    const auto sound = [&info](const char* name, uint32_t Sheet::*member, const char* help) {
        info.AddProperty(new CListItemProperty(name, Member(member), &GetSoundList(), kEditable, nullptr, {}, true));
        // GetLastProperty is the sound just added, so the help text has to be set before another
        // property follows.
        if (help)
            info.GetLastProperty()->SetHelpText(help);
    };
    sequence("Activated Sequence", &Sheet::m_ActivatedSequence);
    sound("Activated Sound", &Sheet::m_ActivatedSound, "Played when a magnet is turned on");
    sound("Start Attracting Sound", &Sheet::m_StartAttractingSound, nullptr);
    sequence("Attracting Sequence", &Sheet::m_AttractingSequence);
    sound("Start Repelling Sound", &Sheet::m_StartRepellingSound, nullptr);
    sequence("Repelling Sequence", &Sheet::m_RepellingSequence);
    // AnimateImage takes index 0 of this list to mean that no particles are wanted.
    info.AddProperty(new CListItemProperty("Particles/Moving Particle Gen", Member(&Sheet::m_MovingParticleGen),
                                           &GetParticleGeneratorList(), kEditable, "!None", {}, true));
    sound("Deactivated Sound", &Sheet::m_DeactivatedSound, "Played when a magnet is turned off");
    info.AddProperty(
        new CStringProperty("Magnetic Group Name", Member(&Sheet::m_MagneticGroupName), kEditable, "", {}));
}

CBrickStyleSheetMagnetic::CBrickStyleSheetMagnetic()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetMagnetic::~CBrickStyleSheetMagnetic()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetMagnetic::GetBrickClass()
{
    return CBrickMagnetic::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickMagnetic, CBrickBasicDestructible, 0.0f, &CBrickMagnetic::RegisterProperties);

void CBrickMagnetic::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CFloatProperty("Move Speed", "pixels per second", Member(&CBrickMagnetic::m_MoveSpeed),
                                        kEditable, 840.0f, {}, 0.0f, 0.0f, 1.0f));
    info.AddProperty(new CBoolProperty("Activated", Member(&CBrickMagnetic::m_Activated), kEditable, false, {}));
}

CBrickMagnetic::CBrickMagnetic()
{
    ConstructOwnPropertyValues();
}

CBrickMagnetic::~CBrickMagnetic()
{
    DestructOwnPropertyValues();
}

const char* CBrickMagnetic::GetTypeDisplayName()
{
    return s_brickMagneticTypeName.CStr();
}

CClassInfo* CBrickMagnetic::GetStyleSheetClass()
{
    return CBrickStyleSheetMagnetic::SGetClassInfo();
}

CBrickStyleSheetMagnetic* CBrickMagnetic::GetSheet()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    return sheet ? static_cast<CBrickStyleSheetMagnetic*>(sheet) : nullptr;
}

void CBrickMagnetic::ApplyStyleSheetImage()
{
    // The base image goes on first, so that the activated image can replace it on the first layer.
    // Resetting state and velocity also ends any flight in progress.
    CBrickBasicDestructible::ApplyStyleSheetImage();
    m_MagnetState = kOff;
    m_FlyVelocity = {0.0f, 0.0f};
    if (!m_Activated)
        return;
    m_MagnetState = kWaiting;
    if (CBrickStyleSheetMagnetic* sheet = GetSheet())
        ShowOnFirstLayer(sheet->m_ActivatedSequence);
}

// Launches this magnet only; HitReaction calls it once for each partner. The target is always the
// partner's position, and for repelling the sign of the factor below turns the direction round.
void CBrickMagnetic::StartFlying(MagnetState mode, const Vector2D& target)
{
    Vector2D direction{0.0f, 0.0f};
    if (m_Sprite)
        direction = Vector2D::Normalised({target.x - m_Sprite->m_Position.x, target.y - m_Sprite->m_Position.y});
    m_MagnetState = mode;
    const bool attract = mode == kAttracting;
    if (CBrickStyleSheetMagnetic* sheet = GetSheet())
    {
        ShowOnFirstLayer(attract ? sheet->m_AttractingSequence : sheet->m_RepellingSequence);
        // A random starting point keeps two magnets launched by the same hit from having to
        // animate in step. The layer count is tested first because GetLayer(0) needs a layer.
        if (m_Sprite && m_Sprite->GetLayerCount() > 0)
            m_Sprite->GetLayer(0)->cursor.SetRandomPhase();
        PlaySoundById(attract ? sheet->m_StartAttractingSound : sheet->m_StartRepellingSound);
    }
    // Attraction starts at 15% of the speed and grows in AnimateImage, while repulsion has full
    // speed at once and keeps it. At 840 pixels per second, full speed is 840 / 60 = 14 pixels per
    // update, and an attracted magnet starts with 2.1.
    const float factor = attract ? 0.15f : -1.0f;
    // A speed read from a damaged file must not fling the sprite to NaN.
    const float speed = std::isfinite(m_MoveSpeed) ? m_MoveSpeed : 0.0f;
    m_FlyVelocity = {direction.x * factor * speed / 60.0f, direction.y * factor * speed / 60.0f};
}

uint32_t CBrickMagnetic::HitReaction(CSpriteAI*, const Vector2D&)
{
    // A launched magnet can no longer be switched off by hits.
    if (IsFlying())
        return kHitNoEffect;
    CBrickStyleSheetMagnetic* sheet = GetSheet();
    // A hit on a magnet that still waits turns it off again and shows the primary image.
    if (m_MagnetState == kWaiting)
    {
        m_MagnetState = kOff;
        if (sheet)
        {
            ShowOnFirstLayer(sheet->m_PrimarySequence);
            PlaySoundById(sheet->m_DeactivatedSound);
        }
        return kHitAbsorbed;
    }
    // Set before the search, so the magnet stays on when no partner turns up. The search has to
    // exclude `this` for the same reason.
    m_MagnetState = kWaiting;
    CBrickMagnetic* partner = nullptr;
    if (CSpriteList* list = BrickList())
        for (CSprite* sprite = list->GetHead(); sprite && !partner; sprite = sprite->m_Next)
        {
            CBrickMagnetic* magnet = LiveMagnet(sprite);
            // Takes the first waiting magnet in list order, not the nearest. Magnets that are off
            // or already flying do not qualify.
            if (magnet && magnet != this && magnet->m_MagnetState == kWaiting)
                partner = magnet;
        }
    if (partner && m_Sprite && partner->m_Sprite)
    {
        // The group names are compared without regard to case; equal names attract.
        const MagnetState mode =
            GroupOf(sheet).CompareNoCase(GroupOf(partner->GetSheet())) == 0 ? kAttracting : kRepelling;
        const Vector2D here = m_Sprite->m_Position;
        const Vector2D there = partner->m_Sprite->m_Position;
        StartFlying(mode, there);
        // The partner flies by its own sheet and its own m_MoveSpeed, so the two can differ in
        // image, sound and pace.
        partner->StartFlying(mode, here);
        return kHitAbsorbed;
    }
    // Reached when no pair took off; a launched pair gets its image and sound from StartFlying
    // instead.
    if (sheet)
    {
        ShowOnFirstLayer(sheet->m_ActivatedSequence);
        PlaySoundById(sheet->m_ActivatedSound);
    }
    return kHitAbsorbed;
}

void CBrickMagnetic::AnimateImage()
{
    if (IsFlying())
    {
        MoveWithCollision(m_FlyVelocity, true, true, nullptr);
        // The move can end in a collision that destroys this magnet, so nothing below may run for
        // it.
        if (IsDestroyed())
            return;
        // Ten percent more per update: from 2.1 the step grows to 2.31, then 2.54, and passes 14
        // after 20 updates. Nothing here caps it.
        if (m_MagnetState == kAttracting)
        {
            m_FlyVelocity.x *= 1.1f;
            m_FlyVelocity.y *= 1.1f;
        }
        CBrickStyleSheetMagnetic* sheet = GetSheet();
        CPlayfield* field = GetPlayfield();
        if (sheet && field && sheet->m_MovingParticleGen != 0)
            field->SpawnSparksOverBrick(m_Sprite, GetParticleGeneratorList().GetAt(sheet->m_MovingParticleGen), sheet);
    }
    LoopFirstLayer(m_Sprite);
    if (m_MagnetState != kWaiting)
        return;
    // Magnets already destroyed in this update do not keep it company.
    bool alone = true;
    if (CSpriteList* list = BrickList())
        for (CSprite* sprite = list->GetHead(); sprite && alone; sprite = sprite->m_Next)
        {
            CBrickMagnetic* magnet = LiveMagnet(sprite);
            // Any other live magnet counts as company, even one that is off or flying, so a
            // waiting magnet lasts as long as a partner is still possible.
            alone = !magnet || magnet == this;
        }
    if (alone)
        Destroy({});
}

void CBrickMagnetic::OnBumpedByBrick(CBrickBase* mover, const Vector2D&, bool)
{
    // The mover need not be flying: any other magnet that runs into this one sets off both
    // destructions.
    if (!mover || mover == this || !mover->IsKindOf(CBrickMagnetic::SGetClassInfo()))
        return;
    mover->Destroy({});
    Destroy({});
}

void CBrickMagnetic::OnBumpIntoBrick(CBrickBase* other, Vector2D* remaining, bool destroying)
{
    if (IsFlying())
    {
        // Leaves `remaining` untouched, so this handler takes nothing off the motion still to go.
        // A magnet that is not flying gets the ordinary brick behaviour below.
        other->Destroy({});
        return;
    }
    CBrickBasicDestructible::OnBumpIntoBrick(other, remaining, destroying);
}

void CBrickMagnetic::DestroyNow()
{
    // A call during flight is dropped, not put off: nothing here remembers it for later.
    if (!IsFlying())
        CBrickBasicDestructible::DestroyNow();
}
