/*
 * Handles bricks that wear down in stages and may have one or two hardened edges. HitReaction
 * first picks the edge from the hit normal: a hard edge has its own counter, while a normal edge
 * gathers partial strength into full hits. Each full hit shows the next image from the sheet's
 * arrays, and the hit after the last image destroys the brick. The sheet can also be filled from a
 * CBrickInfo, whose brick kind decides which edge is hard. CanBeHitFrom reads the same edge
 * settings.
 */
#include "game/bricks/CBrickNHitSide.h"

#include "foundation/LocalizedText.h"
#include "foundation/R250Random.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/CHitterOfBricks.h"
#include "game/play/CLayeredSprite.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickNHitSideTypeName("N Hit Side", "Brick type name in the level editor");
} // namespace

StaticNamedValueList& BrickEdgeTypes()
{
    // The row with null names ends the table. "Normal Edge" is also the default given to the Top
    // and Bottom properties, so the two spellings must agree.
    static const NamedValueRow rows[] = {
        {kNormalEdge, "Normal Edge", nullptr},
        {kNearlyIndestructibleEdge, "Nearly Indestructible Edge", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetNHitSide, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetNHitSide::RegisterProperties);

void CBrickStyleSheetNHitSide::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetNHitSide;
    // Count, capacity and items together describe one growable array; the inner CListItemProperty
    // describes a single element of it.
    const auto images = [&info](const char* name, uint32_t Sheet::*count, uint32_t Sheet::*capacity,
                                uint32_t* Sheet::*items, const char* memberName) {
        info.AddProperty(new CArrayProperty(
            name, Member(count), Member(capacity), Member(items), memberName, true,
            new CListItemProperty(name, BlockMember<uint32_t>(), &GetSequenceList(), kEditable, nullptr, {}, true),
            kEditable));
    };
    const auto edge = [&info](const char* name, uint32_t Sheet::*member) {
        info.AddProperty(
            new CListItemProperty(name, Member(member), &BrickEdgeTypes(), kEditable, "Normal Edge", {}, false));
    };
    const auto sound = [&info](const char* name, uint32_t Sheet::*member, const char* help) {
        info.AddProperty(new CListItemProperty(name, Member(member), &GetSoundList(), kEditable, nullptr, {}, true));
        if (help)
            info.GetLastProperty()->SetHelpText(help);
    };
    images("Hit Image", &Sheet::m_HitImageCount, &Sheet::m_HitImageCapacity, &Sheet::m_HitImages, "m_HitImage");
    images("Hit Image Variation A", &Sheet::m_VariationACount, &Sheet::m_VariationACapacity, &Sheet::m_VariationA,
           "m_HitImageVariationA");
    images("Hit Image Variation B", &Sheet::m_VariationBCount, &Sheet::m_VariationBCapacity, &Sheet::m_VariationB,
           "m_HitImageVariationB");
    edge("Top", &Sheet::m_Top);
    edge("Bottom", &Sheet::m_Bottom);
    sound("Damaged Sound", &Sheet::m_DamagedSound, "Played when a 3 hit brick is hit the first or second time");
    sound("Indestructible Sound", &Sheet::m_IndestructibleSound, nullptr);
    sound("Small Ball Did Partial Damage Sound", &Sheet::m_PartialDamageSound,
          "Played when you hit a Nearly Indestructible Edge");
}

CBrickStyleSheetNHitSide::CBrickStyleSheetNHitSide()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetNHitSide::~CBrickStyleSheetNHitSide()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetNHitSide::GetBrickClass()
{
    return CBrickNHitSide::SGetClassInfo();
}

void CBrickStyleSheetNHitSide::AddHitImage(uint32_t sequence)
{
    // Appends through the registered array property, which ties the count, capacity and storage
    // together. The name must stay the one used in RegisterProperties.
    auto* property = static_cast<CArrayProperty*>(SGetClassInfo()->FindProperty("Hit Image", nullptr));
    *static_cast<uint32_t*>(property->AppendElement(this)) = sequence;
}

bool CBrickStyleSheetNHitSide::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheet::InitFromBrickInfo(info);
    // The kinds come in pairs: a brick whose bottom takes three hits is one whose top is hard, and
    // the reverse. Any other kind is refused before images or sounds are copied.
    switch (info->m_BrickType)
    {
    case kBrickKindIndestructibleTop:
    case kBrickKind3HitBottom: m_Top = kNearlyIndestructibleEdge; break;
    case kBrickKindIndestructibleBottom:
    case kBrickKind3HitTop: m_Bottom = kNearlyIndestructibleEdge; break;
    case kBrickKind3Hit: break;
    default: return false;
    }
    CopyDestructibleFields(info);
    // Two images make a three-hit brick: the first hit shows m_Sequence2, the second m_Sequence3,
    // and the third destroys it.
    AddHitImage(info->m_Sequence2);
    AddHitImage(info->m_Sequence3);
    m_DamagedSound = info->m_DamagedSound;
    m_IndestructibleSound = info->m_IndestructibleSound;
    m_PartialDamageSound = info->m_IndestructibleSound;
    return true;
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickNHitSide, CBrickBasicDestructible, 0.0f, &CBrickNHitSide::RegisterProperties);

void CBrickNHitSide::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CUIntProperty("Debug/Hit Count", Member(&CBrickNHitSide::m_HitCount), kEditable, 0, {}, 0, 0));
    // Acts on the property added last, so each of these calls has to follow its own AddProperty.
    info.GetLastProperty()->SetSkipWhenDefault(true);
    info.AddProperty(new CFloatProperty("Debug/Partial Hit Accumulation", Member(&CBrickNHitSide::m_PartialHits),
                                        kEditable, 0.0f, {}, 0.0f, 0.0f, 0.1f));
    info.GetLastProperty()->SetSkipWhenDefault(true);
    info.AddProperty(new CUIntProperty("Debug/Indestructible Hit Count", Member(&CBrickNHitSide::m_EdgeHitCount),
                                       kEditable, 0, {}, 0, 0));
    info.GetLastProperty()->SetSkipWhenDefault(true);
}

CBrickNHitSide::CBrickNHitSide()
{
    ConstructOwnPropertyValues();
}

CBrickNHitSide::~CBrickNHitSide()
{
    DestructOwnPropertyValues();
}

const char* CBrickNHitSide::GetTypeDisplayName()
{
    return s_brickNHitSideTypeName.CStr();
}

CClassInfo* CBrickNHitSide::GetStyleSheetClass()
{
    return CBrickStyleSheetNHitSide::SGetClassInfo();
}

CBrickStyleSheetNHitSide* CBrickNHitSide::GetSheet()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    return sheet ? static_cast<CBrickStyleSheetNHitSide*>(sheet) : nullptr;
}

bool CBrickNHitSide::CanBeHitFrom(const Vector2D& point)
{
    CBrickStyleSheetNHitSide* sheet = GetSheet();
    if (!sheet || !m_Sprite)
        return true;
    // Positive when the point lies above the brick, as y grows downwards. With a hard bottom and
    // the brick at y 200, a point at 160 gives 40 and is accepted, while one at 180 gives 20 and
    // is refused. A hard top needs -30 or less, so with both edges hard no point qualifies.
    const float dy = m_Sprite->m_Position.y - point.y;
    if (sheet->m_Bottom == kNearlyIndestructibleEdge && dy < 30.0f)
        return false;
    if (sheet->m_Top == kNearlyIndestructibleEdge && dy > -30.0f)
        return false;
    return true;
}

uint32_t CBrickNHitSide::HitReaction(CSpriteAI* hitter, const Vector2D& normal)
{
    CBrickStyleSheetNHitSide* sheet = GetSheet();
    const bool effects = sheet && m_Sprite;
    // An upward normal means the top edge. Everything else, including a purely sideways hit with y
    // 0, takes the type of the bottom edge.
    const uint32_t edge = !sheet ? kNormalEdge : (normal.y < 0.0f ? sheet->m_Top : sheet->m_Bottom);
    if (edge == kNearlyIndestructibleEdge)
    {
        // Counts from a round file may already be past the limit.
        if (++m_EdgeHitCount >= kEdgeHitsToDestroy)
            return kHitDestroys;
        if (effects)
            PlaySoundById(sheet->m_IndestructibleSound);
        // Hits on a hard edge leave m_HitCount and m_PartialHits alone, so they never advance the
        // damage images.
        return kHitNoEffect;
    }
    const uint32_t stages = sheet ? sheet->m_HitImageCount : 0;
    // Only a CHitterOfBricks brings a strength; any other hitter, or none, counts as a full hit.
    // Without stage images there is nothing to gather, and the first hit on a normal edge
    // destroys.
    if (stages > 0 && hitter && hitter->IsKindOf(CHitterOfBricks::SGetClassInfo()))
    {
        // With a strength of 0.4 the sum goes 0.4, 0.8, 1.2, so the third touch is the full hit.
        m_PartialHits += static_cast<CHitterOfBricks*>(hitter)->GetHitStrength();
        if (m_PartialHits < 1.0f)
        {
            if (effects)
                PlaySoundById(sheet->m_PartialDamageSound);
            return kHitNoEffect;
        }
    }
    // The surplus is dropped, not carried over: the 0.2 left from a sum of 1.2 is lost. A full hit
    // from another kind of hitter clears gathered strength too.
    m_PartialHits = 0.0f;
    // A stored count at or past the last stage destroys rather than
    // reading an image past the array.
    if (++m_HitCount >= stages + 1)
        return kHitDestroys;
    // Without a sheet `stages` is 0 and a new brick's first hit has already returned above, so the
    // sheet can be used from here on. With two images, the first two hits arrive here with k 0 and
    // 1.
    const uint32_t k = m_HitCount - 1;
    uint32_t image = sheet->m_HitImages[k];
    // A variation array is used only when it is as long as the main one, because k indexes all of
    // them. B counts only together with A.
    const bool haveA = sheet->m_VariationACount == stages;
    if (haveA && sheet->m_VariationBCount == stages)
    {
        // Each of the three images has an equal chance; with A alone, A is shown one time in
        // three.
        const uint32_t r = GameRandom.NextInt(3);
        image = r == 1 ? sheet->m_VariationA[k] : (r == 2 ? sheet->m_VariationB[k] : image);
    }
    else if (haveA && GameRandom.NextInt(3) == 1)
        image = sheet->m_VariationA[k];
    PlaySoundById(sheet->m_DamagedSound);
    ShowOnFirstLayer(image);
    return kHitAbsorbed;
}
