/*
 * Switches bricks on and off by hits and sets them off together. Turning on, being destroyed by
 * other means and the ball coming into play each lead to DetonateWhenAllOn, which walks the
 * playfield's brick list twice: first to look for a live brick that is still off, then to destroy
 * those that are on. m_Detonating marks the bricks destroyed by that second walk, so that their
 * OnDestroyed does not start the search again. The sheet supplies the images, the sounds and an
 * optional explosion.
 */
#include "game/bricks/CBrickOnOff.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickOnOffTypeName("On/Off Detonator", "Brick type name in the level editor");

// The live on/off brick of a sprite, or null.
CBrickOnOff* LiveOnOffBrick(CSprite* sprite)
{
    // Destroyed bricks are left out, so one that was off when it went cannot hold back the rest.
    CBrickBase* brick = GetBrickOfSprite(sprite);
    if (!brick || brick->IsDestroyed() || !brick->IsKindOf(CBrickOnOff::SGetClassInfo()))
        return nullptr;
    return static_cast<CBrickOnOff*>(brick);
}

uint32_t FindSound(const char* name)
{
    // A missing sound becomes 0, the same value the sheet's sound fields start with, so kNoIndex
    // is never stored.
    const uint32_t index = GetSoundList().FindWithExtensionFallback(name, VirtualArrayBase::kNoIndex);
    return index == VirtualArrayBase::kNoIndex ? 0 : index;
}
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetOnOff, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetOnOff::RegisterProperties);

void CBrickStyleSheetOnOff::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetOnOff;
    // The help text goes to the property added last, so it has to be set before another one is
    // added.
    const auto sound = [&info](const char* name, uint32_t Sheet::*member, const char* help) {
        info.AddProperty(new CListItemProperty(name, Member(member), &GetSoundList(), kEditable, nullptr, {}, true));
        info.GetLastProperty()->SetHelpText(help);
    };
    const auto number = [&info](const char* name, const char* unit, float Sheet::*member, float value) {
        info.AddProperty(new CFloatProperty(name, unit, Member(member), kEditable, value, {}, 0.0f, 0.0f, 1.0f));
    };
    info.AddProperty(new CListItemProperty("Activated Sequence", Member(&Sheet::m_ActivatedSequence),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
    sound("Activated Sound", &Sheet::m_ActivatedSound, "Played when a Detonator is turned on");
    sound("Deactivated Sound", &Sheet::m_DeactivatedSound, "Played when a Detonator is turned off");
    // These defaults equal the member initialisers in the header and should be changed together
    // with them. With both radii at 0 OnDestroyed makes no explosion of its own.
    number("Explosion/X Radius", "pixels", &Sheet::m_ExplosionRadiusX, 0.0f);
    number("Explosion/Y Radius", "pixels", &Sheet::m_ExplosionRadiusY, 0.0f);
    number("Explosion/Delay", "seconds", &Sheet::m_ExplosionDelay, 0.1f);
}

CBrickStyleSheetOnOff::CBrickStyleSheetOnOff()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetOnOff::~CBrickStyleSheetOnOff()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetOnOff::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    // Both legacy kinds give the same sheet. Whether a brick starts on is held by the brick's own
    // m_Activated, which is not set here.
    if (info->m_BrickType != kBrickKindOffOn && info->m_BrickType != kBrickKindOnOff)
        return false;
    m_ActivatedSequence = info->m_Sequence2;
    m_ActivatedSound = FindSound("Brick Turned On.wav");
    m_DeactivatedSound = FindSound("Brick Turned Off.wav");
    return true;
}

CClassInfo* CBrickStyleSheetOnOff::GetBrickClass()
{
    return CBrickOnOff::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickOnOff, CBrickBasicDestructible, 0.0f, &CBrickOnOff::RegisterProperties);

void CBrickOnOff::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CBoolProperty("Activated", Member(&CBrickOnOff::m_Activated), kEditable, false, {}));
}

CBrickOnOff::CBrickOnOff()
{
    ConstructOwnPropertyValues();
}

CBrickOnOff::~CBrickOnOff()
{
    DestructOwnPropertyValues();
}

const char* CBrickOnOff::GetTypeDisplayName()
{
    return s_brickOnOffTypeName.CStr();
}

CClassInfo* CBrickOnOff::GetStyleSheetClass()
{
    return CBrickStyleSheetOnOff::SGetClassInfo();
}

CBrickStyleSheetOnOff* CBrickOnOff::GetSheet()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    return sheet ? static_cast<CBrickStyleSheetOnOff*>(sheet) : nullptr;
}

void CBrickOnOff::ApplyStyleSheetImage()
{
    m_Detonating = false;
    // The base image comes first so that the on image is the one left showing when the brick is
    // on.
    CBrickBasicDestructible::ApplyStyleSheetImage();
    CBrickStyleSheetOnOff* sheet = GetSheet();
    if (m_Activated && sheet)
        ShowOnFirstLayer(sheet->m_ActivatedSequence);
}

void CBrickOnOff::DetonateWhenAllOn(CBrickOnOff* except)
{
    CPlayfield* field = GetPlayfield();
    CSpriteList* list = field ? field->GetList(kListBricks) : nullptr;
    if (!list)
        return;
    // One live brick that is off ends the search with nothing destroyed. The excepted brick is not
    // skipped in this pass, so it must already be marked on.
    for (CSprite* sprite = list->GetHead(); sprite; sprite = sprite->m_Next)
    {
        CBrickOnOff* brick = LiveOnOffBrick(sprite);
        if (brick && !brick->m_Activated)
            return;
    }
    // Each sprite is looked up afresh, so a brick destroyed since the first pass is passed over.
    for (CSprite* sprite = list->GetHead(); sprite; sprite = sprite->m_Next)
    {
        CBrickOnOff* brick = LiveOnOffBrick(sprite);
        if (!brick || brick == except || !brick->m_Activated)
            continue;
        // Must be set before Destroy, because OnDestroyed reads it to decide whether to search the
        // list itself.
        brick->m_Detonating = true;
        brick->Destroy({});
    }
}

uint32_t CBrickOnOff::HitReaction(CSpriteAI*, const Vector2D&)
{
    CBrickStyleSheetOnOff* sheet = GetSheet();
    // Switching off cannot complete the set, so this branch does no search. The state changes even
    // without a sheet; only image and sound are left out.
    if (m_Activated)
    {
        m_Activated = false;
        if (sheet)
        {
            ShowOnFirstLayer(sheet->m_PrimarySequence);
            PlaySoundById(sheet->m_DeactivatedSound);
        }
        return kHitAbsorbed;
    }
    m_Activated = true;
    if (sheet)
    {
        ShowOnFirstLayer(sheet->m_ActivatedSequence);
        PlaySoundById(sheet->m_ActivatedSound);
    }
    // m_Activated is already true here, so this brick counts as on. Null excepts nobody: if it was
    // the last one off, it is destroyed with the others.
    DetonateWhenAllOn(nullptr);
    return kHitAbsorbed;
}

void CBrickOnOff::OnBallInPlay()
{
    DetonateWhenAllOn(nullptr);
}

uint32_t CBrickOnOff::OnDestroyed(const BrickDestroyInfo& info)
{
    CBrickBasicDestructible::OnDestroyed(info);
    // Marked on first so that its own off state cannot stop the search. With A on and B off,
    // destroying B by other means finds no brick off and destroys A too; B is excepted because its
    // destruction is already under way.
    m_Activated = true;
    if (!m_Detonating)
        DetonateWhenAllOn(this);
    CBrickStyleSheetOnOff* sheet = GetSheet();
    // Both radii must be above 0. The sheet's explosion then takes the place of the usual blast,
    // which the return value reports.
    if (sheet && sheet->m_ExplosionRadiusX > 0.0f && sheet->m_ExplosionRadiusY > 0.0f)
    {
        ExplodeAround(sheet->m_ExplosionRadiusX, sheet->m_ExplosionRadiusY, sheet->m_ExplosionDelay);
        return kDestroyedWithoutBlast;
    }
    return kDestroyGoesOn;
}
