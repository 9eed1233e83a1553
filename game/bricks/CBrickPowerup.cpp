/*
 * Gives a brick a power-up to drop, once, when it is destroyed or eaten by acid. The forced list
 * is filled from its saved property, an older single-name key or a floating brick, and DropPowerUp
 * picks one entry from it or passes 0 to leave the choice to the playfield. Destruction drops at
 * once, while acid starts a countdown that AnimateImage runs down. Both ways meet in DropPowerUp,
 * where m_Dropped prevents a second drop.
 */
#include "game/bricks/CBrickPowerup.h"

#include <span>

#include "foundation/LocalizedText.h"
#include "foundation/R250Random.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickInfo.h"
#include "game/bricks/CFloatingBrick.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/Playfield.h"
#include "game/play/CPowerUpBase.h"
#include "images/CFrameInterface.h"
#include "objects/CArrayProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"

namespace
{
const LocalizedText s_brickPowerupTypeName("Power-Up", "Brick type name in the level editor");

CArrayProperty* NewPowerUpArray(const char* name, const char* elementName, TypedMember<uint32_t> count,
                                TypedMember<uint32_t> capacity, PropertyMember storage, const char* memberName)
{
    auto* array = new CArrayProperty(
        name, count, capacity, storage, memberName, true,
        new CListItemProperty(elementName, BlockMember<uint32_t>(), &GetPowerUpList(), kEditable, nullptr, {}, true),
        kEditable);
    array->SetSkipWhenDefault(true);
    return array;
}

CArrayProperty& ForcedArray()
{
    // Looked up once and kept. The name must stay the same as in RegisterProperties, because the
    // result is dereferenced without a test.
    static CArrayProperty& array =
        *static_cast<CArrayProperty*>(CBrickPowerup::SGetClassInfo()->FindProperty("Forced Power-Ups", nullptr));
    return array;
}
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetPowerup, CBrickStyleSheetBasicDestructible, 0.0f, nullptr);

CBrickStyleSheetPowerup::CBrickStyleSheetPowerup()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetPowerup::~CBrickStyleSheetPowerup()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetPowerup::InitFromBrickInfo(CBrickInfo* info)
{
    // The base fills the sheet but its result is not used: only the brick type decides whether
    // this sheet fits. The info must not be null.
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    return info->m_BrickType == kBrickKindPowerUp;
}

CClassInfo* CBrickStyleSheetPowerup::GetBrickClass()
{
    return CBrickPowerup::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickPowerup, CBrickBasicDestructible, 0.0f, &CBrickPowerup::RegisterProperties);

void CBrickPowerup::RegisterProperties(CClassInfo& info)
{
    using Self = CBrickPowerup;
    info.AddProperty(NewPowerUpArray("Forced Power-Ups", "Forced Power-Up", Member(&Self::m_ForcedPowerUpCount),
                                     Member(&Self::m_ForcedPowerUpCapacity), Member(&Self::m_ForcedPowerUps),
                                     "m_ForcedPowerUps"));
    auto* breakers = new CBoolProperty("Power-Ups/Disallowed Level Breakers", Member(&Self::m_DisallowLevelBreakers),
                                       kEditable, false, {});
    breakers->SetHelpText(kLevelBreakerHelp);
    breakers->SetSkipWhenDefault(true);
    info.AddProperty(breakers);
    info.AddProperty(NewPowerUpArray(
        "Power-Ups/Disallowed Power-Ups", "Power-Ups/Disallowed", Member(&Self::m_DisallowedPowerUpCount),
        Member(&Self::m_DisallowedPowerUpCapacity), Member(&Self::m_DisallowedPowerUps), "m_DisallowedPowerUps"));
}

CBrickPowerup::CBrickPowerup()
{
    ConstructOwnPropertyValues();
}

CBrickPowerup::~CBrickPowerup()
{
    DestructOwnPropertyValues();
}

const char* CBrickPowerup::GetTypeDisplayName()
{
    return s_brickPowerupTypeName.CStr();
}

CClassInfo* CBrickPowerup::GetStyleSheetClass()
{
    return CBrickStyleSheetPowerup::SGetClassInfo();
}

void CBrickPowerup::AddForcedPowerUp(uint32_t index)
{
    // Appending goes through the array property, which looks after count, capacity and storage
    // together. If it yields no slot the index is dropped. Duplicates are kept.
    if (void* slot = ForcedArray().AppendElement(this))
        *static_cast<uint32_t*>(slot) = index;
}

void CBrickPowerup::ReadCustomProperties(const DString& name, const DString& value, CFile* file)
{
    if (name.CompareTextNoCase("Which Power-up") != 0)
    {
        CBrickBasicDestructible::ReadCustomProperties(name, value, file);
        return;
    }
    // Item 0 stands for none: the playfield draws one then anyway.
    const uint32_t index = GetPowerUpList().Find(value.CStr(), VirtualArrayBase::kNoIndex);
    // A name that is not in the list is passed over without a report, and the brick then behaves
    // as if nothing had been forced by this key.
    if (index != VirtualArrayBase::kNoIndex && index != 0)
        AddForcedPowerUp(index);
}

void CBrickPowerup::InitFromFloatingBrick(CFloatingBrick* brick)
{
    // Here too 0 means that nothing is forced, so it must not enter the list.
    if (brick && brick->m_ForcePowerUp != 0)
        AddForcedPowerUp(brick->m_ForcePowerUp);
}

void CBrickPowerup::OnAcidContact(BrickAcidContact*)
{
    // Further contact during the countdown does not restart it, otherwise steady acid could put
    // off the drop for ever. Contact after it has run out may start it again, but m_Dropped stops
    // another drop.
    if (m_AcidCountdown == 0)
        m_AcidCountdown = kAcidDropDelay;
}

// Each call takes one off a running countdown: from 3, the third call reaches 0 and drops. The
// test for more than 0 comes first so that an idle counter stays at 0.
void CBrickPowerup::AnimateImage()
{
    LoopFirstLayer(m_Sprite);
    // The acid takes the brick away silently: the drop comes before.
    if (m_AcidCountdown > 0 && --m_AcidCountdown == 0)
        DropPowerUp();
}

uint32_t CBrickPowerup::OnDestroyed(const BrickDestroyInfo& info)
{
    // The base does its own work, but its answer is ignored and the destruction goes ahead in
    // every case. A brick that already dropped through acid drops nothing more here.
    CBrickBasicDestructible::OnDestroyed(info);
    DropPowerUp();
    return kDestroyGoesOn;
}

void CBrickPowerup::DropPowerUp()
{
    CPlayfield* field = GetPlayfield();
    if (!m_Sprite || m_Dropped || !field)
        return;
    uint32_t index = 0;
    // Every entry is one slot in the draw, so in a list of 4, 4 and 7 the item 4 holds two of the
    // three slots. The count test keeps an empty list from being indexed.
    if (m_ForcedPowerUpCount > 0)
        index = m_ForcedPowerUps[GameRandom.NextInt(m_ForcedPowerUpCount)];
    field->DropPowerUp(m_Sprite, index, m_DisallowLevelBreakers,
                       std::span<const uint32_t>(m_DisallowedPowerUps, m_DisallowedPowerUpCount));
    // Set only after the playfield was asked, so a call that returned early for want of a sprite
    // or playfield does not use up the drop.
    m_Dropped = true;
}

void CBrickPowerup::DrawDebugOverlay(const BrickOverlayContext& context)
{
    CBrickBasicDestructible::DrawDebugOverlay(context);
    if (!context.target || !m_Sprite)
        return;
    const int x = m_Sprite->m_IntPosition.x;
    const int y = m_Sprite->m_IntPosition.y;
    if (m_ForcedPowerUpCount > 0)
    {
        // Shows each forced item for half a second in turn: with three items, 1200 ms gives 2, the
        // third, and 1700 ms gives 3 % 3, the first again.
        const uint32_t shown = m_ForcedPowerUps[(context.Milliseconds() / 500u) % m_ForcedPowerUpCount];
        PowerUpList& list = GetPowerUpList();
        // The stored index is checked against the present list, so one beyond its end draws
        // nothing.
        CPowerUpBase* item = shown < list.GetCount() ? list.GetAt(shown) : nullptr;
        if (item)
            item->Draw({x, y, context.target});
    }
    if (m_DisallowLevelBreakers || m_DisallowedPowerUpCount > 0)
    {
        // The cross tells that some power-ups are barred here, and it is drawn last so that it
        // lies over the forced item.
        const CColor red(255, 0, 0);
        context.target->DrawLine(x - 20, y - 10, x + 20, y + 10, red);
        context.target->DrawLine(x - 20, y + 10, x + 20, y - 10, red);
    }
}
