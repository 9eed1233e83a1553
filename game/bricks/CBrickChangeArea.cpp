/*
 * Makes a destroyed brick change its surroundings: OnDestroyed gathers the bricks in an ellipse
 * and gives each changeable one a delay that grows with its distance. When the delay is up a brick
 * takes the target style, or, if no target is named, its fuse is what was lit. GetTargetSheet
 * makes that choice, and while the brick is intact it also lends it the target's collision shape,
 * grid shape and image. The methods share m_Sprite, where layer 0 holds the image and layer 1 the
 * overlay.
 */
#include "game/bricks/CBrickChangeArea.h"

#include <algorithm>

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickArea.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickInfo.h"
#include "game/bricks/CBrickPlugInChangeSelfAfterDelay.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/EditorPlacement.h"
#include "game/play/Playfield.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/CircleDrawing.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"

namespace
{
const LocalizedText s_brickChangeAreaTypeName("Change Area", "Brick type name in the level editor");
constexpr float kFarRadius = 1048576.0f;
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetChangeArea, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetChangeArea::RegisterProperties);

void CBrickStyleSheetChangeArea::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetChangeArea;
    // The defaults passed through this helper repeat the in-class initialisers (0.25, 60 and 60),
    // so change both places together.
    const auto number = [&info](const char* name, const char* unit, float Sheet::*member, float value) {
        info.AddProperty(new CFloatProperty(name, unit, Member(member), kEditable, value, {}, 0.0f, 0.0f, 1.0f));
    };
    number("Delay", "Seconds", &Sheet::m_Delay, 0.25f);
    number("Change X Radius", "pixels", &Sheet::m_RadiusX, 60.0f);
    number("Change Y Radius", "pixels", &Sheet::m_RadiusY, 60.0f);
    info.AddProperty(new CListItemProperty("Idle Particle Generator", Member(&Sheet::m_IdleParticleGen),
                                           &GetParticleGeneratorList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Overlay Sequence", Member(&Sheet::m_OverlaySequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
}

CBrickStyleSheetChangeArea::CBrickStyleSheetChangeArea()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetChangeArea::~CBrickStyleSheetChangeArea()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetChangeArea::InitFromBrickInfo(CBrickInfo* info)
{
    // The base's false is ignored. The fields are copied even when the kind test below fails.
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    return info->m_BrickType == kBrickKindExploding;
}

CClassInfo* CBrickStyleSheetChangeArea::GetBrickClass()
{
    return CBrickChangeArea::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickChangeArea, CBrickBasicDestructible, 0.0f, &CBrickChangeArea::RegisterProperties);

void CBrickChangeArea::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Change To Brick Style", Member(&CBrickChangeArea::m_ChangeToStyle),
                                           &GetStyleSheetList(), kEditable, nullptr, {}, true));
}

CBrickChangeArea::CBrickChangeArea()
{
    ConstructOwnPropertyValues();
}

CBrickChangeArea::~CBrickChangeArea()
{
    DestructOwnPropertyValues();
}

const char* CBrickChangeArea::GetTypeDisplayName()
{
    return s_brickChangeAreaTypeName.CStr();
}

CClassInfo* CBrickChangeArea::GetStyleSheetClass()
{
    return CBrickStyleSheetChangeArea::SGetClassInfo();
}

CBrickStyleSheetChangeArea* CBrickChangeArea::GetSheet()
{
    // The cast is unchecked, so it relies on the accepted sheet being of the class that
    // GetStyleSheetClass names. A null sheet stays null.
    return static_cast<CBrickStyleSheetChangeArea*>(GetAcceptedStyleSheet());
}

CBrickStyleSheet* CBrickChangeArea::GetTargetSheet()
{
    BrickStyleSheetList& list = GetStyleSheetList();
    // Item 0 stands for none; an index past the list names nothing either.
    if (m_ChangeToStyle == 0 || m_ChangeToStyle >= list.GetCount())
        return nullptr;
    // With 10 styles in the list, indices 1 to 9 get this far.
    return list.GetAt(m_ChangeToStyle);
}

void CBrickChangeArea::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

void CBrickChangeArea::Update(CSprite* sprite, uint32_t argument)
{
    // The sprite must really be a CLayeredSprite, as the cast does not check. It is stored first
    // because the other methods reach their layers through m_Sprite.
    m_Sprite = static_cast<CLayeredSprite*>(sprite);
    // AnimateImage advances the first layer only, so the overlay needs its own tick. A sprite with
    // a single layer has no overlay to move.
    if (m_Sprite->GetLayerCount() > 1)
        m_Sprite->GetLayer(1)->cursor.AdvanceLooping();
    CBrickStyleSheetChangeArea* sheet = GetSheet();
    CPlayfield* field = GetPlayfield();
    if (field && sheet && sheet->m_IdleParticleGen != 0 && (sprite->m_Flags & CSprite::SPRITE_ACTIVE))
        field->SpawnSparksOverBrick(sprite, GetParticleGeneratorList().GetAt(sheet->m_IdleParticleGen), sheet);
    CBrickBasicDestructible::Update(sprite, argument);
}

Polygon2D* CBrickChangeArea::GetCollisionPolygon(CSprite* sprite)
{
    // The result points into the target sheet itself, which other bricks may share, so writing
    // through it would alter the style. An empty target polygon falls back to the brick's own
    // shape.
    CBrickStyleSheet* target = GetTargetSheet();
    if (target && target->m_CollisionPoly.GetCount() > 0)
        return &target->m_CollisionPoly;
    return CBrickBasicDestructible::GetCollisionPolygon(sprite);
}

Polygon2D* CBrickChangeArea::GetGridPolygon()
{
    // Tested apart from the collision shape: a target may supply one polygon while the brick keeps
    // its own for the other.
    CBrickStyleSheet* target = GetTargetSheet();
    if (target && target->m_GridPolygon.GetCount() > 0)
        return &target->m_GridPolygon;
    return CBrickBasicDestructible::GetGridPolygon();
}

void CBrickChangeArea::ApplyStyleSheetImage()
{
    // The base adds the image layer first, so that the overlay added at the end lands behind it in
    // the list, at the index Update animates.
    CBrickBasicDestructible::ApplyStyleSheetImage();
    if (!m_Sprite)
        return;
    CBrickStyleSheet* target = GetTargetSheet();
    CSequence* look = target ? target->GetPrimarySequence() : nullptr;
    // While the editor lays the round out it shows what the brick is.
    if (look && !LevelEditor_IsPlacing() && m_Sprite->GetLayerCount() > 0)
    {
        // Swaps the sequence inside the existing layer instead of adding one, which keeps the
        // overlay at index 1. The phase is drawn anew because the earlier one was chosen for the
        // brick's own sequence.
        FrameCursor& cursor = m_Sprite->GetLayer(0)->cursor;
        cursor.SetSequence(look);
        cursor.SetRandomPhase();
    }
    CBrickStyleSheetChangeArea* sheet = GetSheet();
    if (sheet && sheet->m_OverlaySequence != 0)
        m_Sprite->AddLayer(GetSequenceList().GetAt(sheet->m_OverlaySequence));
}

uint32_t CBrickChangeArea::OnDestroyed(const BrickDestroyInfo& info)
{
    // The record is const, so the silent flag is cleared on a copy. The base would otherwise skip
    // the effects of a silent destruction.
    BrickDestroyInfo loud = info;
    loud.silent = false;
    CBrickBasicDestructible::OnDestroyed(loud);
    CBrickStyleSheetChangeArea* sheet = GetSheet();
    if (!sheet)
        return kDestroyGoesOn;
    // An index that names no sheet becomes 0, so a style number past the end of the list lights
    // fuses instead of scheduling a change.
    const uint32_t style = GetTargetSheet() ? m_ChangeToStyle : 0;
    for (const BrickInEllipse& caught : FindBricksInEllipse(m_Sprite, sheet->m_RadiusX, sheet->m_RadiusY))
    {
        if (!caught.brick->CanBeChangedByChangeArea())
            continue;
        // With the default radius of 60 and delay of 0.25, a brick at distance 30 waits 30 / 60 *
        // 0.25 = 0.125 seconds and one at distance 60 waits the full 0.25.
        const float delay = caught.distance / sheet->m_RadiusX * sheet->m_Delay;
        if (style != 0)
            caught.brick->m_PlugIns.AddPlugIn(CBrickPlugInChangeSelfAfterDelay::Create(delay, style));
        else
            caught.brick->LightFuse(delay);
    }
    return kDestroyGoesOn;
}

void CBrickChangeArea::DrawDebugOverlay(const BrickOverlayContext& context)
{
    CBrickBase::DrawDebugOverlay(context);
    if (!context.target || !m_Sprite)
        return;
    CBrickStyleSheetChangeArea* sheet = GetSheet();
    if (sheet && context.selected && context.highlight != 0)
    {
        // The counter cycles through 0 to 65. The circle grows during 0 to 6 and then stays at
        // full size: at 3 a radius of 60 is drawn as 30, from 6 on as 60.
        const uint32_t m = context.UpdateCounter() % 66;
        const float scale = m < 7 ? float(m) / 6.0f : 1.0f;
        const float centre[2] = {m_Sprite->m_Position.x, m_Sprite->m_Position.y};
        // The circle's segment count comes from the radius as a whole number:
        // an absurd radius is held to one that converts, NaN draws nothing.
        const float radius = std::clamp(scale * sheet->m_RadiusX, -kFarRadius, kFarRadius);
        // NaN passes through the clamp, since its less-than tests are false for NaN, and it is the
        // one value that differs from itself.
        if (radius == radius)
            DrawCircle(context.target, centre, radius, CColor(0, 255, 0, OverlayAlpha(context)));
    }
    // From here on the brick need not be selected: any brick with a target whose sequence has a
    // first frame gets the preview.
    CBrickStyleSheet* target = GetTargetSheet();
    CSequence* look = target ? target->GetPrimarySequence() : nullptr;
    CFrame* frame = look ? look->GetFrame(0) : nullptr;
    if (!frame)
        return;
    // Fades in over two seconds of wall-clock time, again and again.
    const float ramp = std::clamp(float(context.Milliseconds() % 2000) * 0.001f, 0.0f, 1.0f);
    // The ramp climbs from 0 to 1 during the first second and the clamp holds it at 1 for the
    // next: 500 ms gives 0.5, 1500 ms gives 1.
    CBlitType* type = look->GetBlitType();
    const float opacity = type ? type->GetOpacity() : 1.0f;
    // The blit type comes from the sequence, not from this brick, so its opacity is changed just
    // for this draw and put back afterwards. A type at 0.8 with a ramp of 0.5 draws at 0.4.
    if (type)
        type->SetOpacity(opacity * ramp);
    context.target->DrawAt(frame, m_Sprite->m_IntPosition.x, m_Sprite->m_IntPosition.y, type);
    if (type)
        type->SetOpacity(opacity);
}
