/*
 * Runs a brick that cannot be destroyed and answers a "Triggered" message with one animation and
 * sound. OnMessage starts the one-shot, AnimateImage carries it on and returns to the idle
 * sequence, and m_Switching keeps a second trigger from restarting it meanwhile.
 * m_TriggeredThisHit links OnMessage to HitReaction: a hit that has already triggered the switch
 * does not also play the indestructible sound.
 */
#include "game/bricks/CBrickSwitch.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/CLayeredSprite.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickSwitchTypeName("Switch", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetSwitch, CBrickStyleSheet, 0.0f, &CBrickStyleSheetSwitch::RegisterProperties);

void CBrickStyleSheetSwitch::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetSwitch;
    // Every property of this sheet is an index into a named list, so they share one way of being
    // registered and differ only in name, member and list.
    const auto item = [&info](const char* name, uint32_t Sheet::*member, VirtualArrayBase* list) {
        info.AddProperty(new CListItemProperty(name, Member(member), list, kEditable, nullptr, {}, true));
    };
    item("Idle Sequence", &Sheet::m_IdleSequence, &GetSequenceList());
    item("Switching Sequence", &Sheet::m_SwitchingSequence, &GetSequenceList());
    item("Switching Sound", &Sheet::m_SwitchingSound, &GetSoundList());
    item("Indestructible Sound", &Sheet::m_IndestructibleSound, &GetSoundList());
}

CBrickStyleSheetSwitch::CBrickStyleSheetSwitch()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetSwitch::~CBrickStyleSheetSwitch()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetSwitch::GetBrickClass()
{
    return CBrickSwitch::SGetClassInfo();
}

CSequence* CBrickStyleSheetSwitch::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_IdleSequence);
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickSwitch, CBrickBase, 0.0f, nullptr);

CBrickSwitch::CBrickSwitch()
{
    ConstructOwnPropertyValues();
}

CBrickSwitch::~CBrickSwitch()
{
    DestructOwnPropertyValues();
}

const char* CBrickSwitch::GetTypeDisplayName()
{
    return s_brickSwitchTypeName.CStr();
}

CClassInfo* CBrickSwitch::GetStyleSheetClass()
{
    return CBrickStyleSheetSwitch::SGetClassInfo();
}

// The cast relies on GetAcceptedStyleSheet giving a sheet of the class named by
// GetStyleSheetClass, or null. Callers have to allow for null.
CBrickStyleSheetSwitch* CBrickSwitch::GetSheet()
{
    return static_cast<CBrickStyleSheetSwitch*>(GetAcceptedStyleSheet());
}

void CBrickSwitch::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

void CBrickSwitch::ApplyStyleSheetImage()
{
    // A new image starts at rest, so a switching animation still marked as running must not block
    // the next trigger.
    m_Switching = false;
    m_TriggeredThisHit = false;
    if (CBrickStyleSheetSwitch* sheet = GetSheet())
        AddLayerAtRandomPhase(m_Sprite, sheet->GetPrimarySequence());
}

void CBrickSwitch::OnMessage(CMessage* message)
{
    if (message->GetTypeId() != MessageType_Triggered() || m_Switching)
    {
        CBrickBase::OnMessage(message);
        return;
    }
    CBrickStyleSheetSwitch* sheet = GetSheet();
    if (sheet)
        PlaySoundById(sheet->m_SwitchingSound);
    // Set before the one-shot starts, because the call below is given the flag's address and a
    // later write here would override what it stores.
    m_Switching = true;
    m_TriggeredThisHit = true;
    // Without a sheet the sequence index is 0, while the flags are set all the same.
    StartOneShotOnFirstLayer(m_Sprite, sheet ? sheet->m_SwitchingSequence : 0, &m_Switching);
}

uint32_t CBrickSwitch::HitReaction(CSpriteAI*, const Vector2D&)
{
    CBrickStyleSheetSwitch* sheet = GetSheet();
    // The flag can silence this sound only if the trigger arrives before this call for the same
    // hit.
    if (!m_TriggeredThisHit && sheet)
        PlaySoundById(sheet->m_IndestructibleSound);
    // Cleared on each hit, so one trigger silences one hit at most.
    m_TriggeredThisHit = false;
    return kHitNoEffect;
}

void CBrickSwitch::AnimateImage()
{
    CBrickStyleSheetSwitch* sheet = GetSheet();
    AnimateOneShotThenIdle(m_Sprite, &m_Switching, sheet ? sheet->m_IdleSequence : 0);
    // A trigger that came outside a hit (a script's timer, another brick)
    // must not silence the next hit.
    m_TriggeredThisHit = false;
}

void CBrickSwitch::OnBumpedByBrick(CBrickBase* mover, const Vector2D&, bool destroying)
{
    DestroyShovedBrick(this, mover, destroying);
}
