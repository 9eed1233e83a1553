/*
 * A brick that, once destroyed, shoves the bricks inside an ellipse around it straight away from
 * its centre, with the numbers kept on a shared style sheet. The sheet and the brick name each
 * other's class through GetBrickClass and GetStyleSheetClass. OnDestroyed lets the base decide
 * first, then reads the sheet, scales its forces by the brick's own multiplier and nudges the
 * caught bricks in the same call. The overlay draws the same ellipse from the same sheet, so both
 * depend on GetSheet and do without their effect when it gives null.
 */
#include "game/bricks/CBrickConcussion.h"

#include <cmath>

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickArea.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/CLayeredSprite.h"
#include "objects/CFloatProperty.h"

namespace
{
const LocalizedText s_brickConcussionTypeName("Concussion Wave Brick", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetConcussion, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetConcussion::RegisterProperties);

void CBrickStyleSheetConcussion::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetConcussion;
    const auto number = [&info](const char* name, const char* unit, float Sheet::*member, float value) {
        info.AddProperty(new CFloatProperty(name, unit, Member(member), kEditable, value, {}, 0.0f, 0.0f, 1.0f));
    };
    // The defaults here repeat the member initialisers in the header, so a change to one needs the
    // same change to the other.
    number("Concussion X Radius", "pixels", &Sheet::m_RadiusX, 100.0f);
    number("Concussion Y Radius", "pixels", &Sheet::m_RadiusY, 100.0f);
    number("Force at Wave Center", "pixels/sec", &Sheet::m_ForceAtCentre, 33.3f);
    number("Force at Wave Edge", "pixels/sec", &Sheet::m_ForceAtEdge, 0.0f);
    number("Concussion Delay", "sec/pixel", &Sheet::m_Delay, 0.0025f);
}

CBrickStyleSheetConcussion::CBrickStyleSheetConcussion()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetConcussion::~CBrickStyleSheetConcussion()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetConcussion::InitFromBrickInfo(CBrickInfo* info)
{
    // The base's own answer is dropped: its call is made for the fields it takes over, so the
    // sheet has been through it even when false is returned.
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    return info->m_BrickType == kBrickKindPushAway;
}

CClassInfo* CBrickStyleSheetConcussion::GetBrickClass()
{
    return CBrickConcussion::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickConcussion, CBrickBasicDestructible, 0.0f, &CBrickConcussion::RegisterProperties);

void CBrickConcussion::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CFloatProperty("Force Multiplier", Member(&CBrickConcussion::m_ForceMultiplier), kEditable,
                                        1.0f, {}, 0.0f, 10.0f, 0.1f));
}

CBrickConcussion::CBrickConcussion()
{
    ConstructOwnPropertyValues();
}

CBrickConcussion::~CBrickConcussion()
{
    DestructOwnPropertyValues();
}

const char* CBrickConcussion::GetTypeDisplayName()
{
    return s_brickConcussionTypeName.CStr();
}

CClassInfo* CBrickConcussion::GetStyleSheetClass()
{
    return CBrickStyleSheetConcussion::SGetClassInfo();
}

CBrickStyleSheetConcussion* CBrickConcussion::GetSheet()
{
    // The cast is unchecked and relies on the accepted sheet being of the class GetStyleSheetClass
    // names. Null passes through, so callers must test for it.
    return static_cast<CBrickStyleSheetConcussion*>(GetAcceptedStyleSheet());
}

uint32_t CBrickConcussion::OnDestroyed(const BrickDestroyInfo& info)
{
    // Any other result from the base ends the matter here, and no brick is pushed.
    if (const uint32_t result = CBrickBasicDestructible::OnDestroyed(info); result != kDestroyGoesOn)
        return result;
    CBrickStyleSheetConcussion* sheet = GetSheet();
    if (!sheet)
        return kDestroyGoesOn;
    const float centreForce = sheet->m_ForceAtCentre * m_ForceMultiplier;
    const float edgeForce = sheet->m_ForceAtEdge * m_ForceMultiplier;
    const float radiusX = sheet->m_RadiusX;
    for (const BrickInEllipse& caught : FindBricksInEllipse(m_Sprite, radiusX, sheet->m_RadiusY))
    {
        // The force falls in a straight line from centre to edge. With the default sheet and a
        // multiplier of 1, a distance of 50 gives t = 0.5 and a force of 16.65.
        const float t = caught.distance / radiusX;
        const float force = (1.0f - t) * centreForce + t * edgeForce;
        const float length = std::sqrt(caught.offset.x * caught.offset.x + caught.offset.y * caught.offset.y);
        // The offset supplies only the direction: {30, 40} has length 50, so a force of 10 becomes
        // {6, 8}. A brick exactly on the centre has no direction and keeps a zero push, which
        // avoids dividing by zero.
        Vector2D push{0.0f, 0.0f};
        if (length > 0.0f)
            push = {caught.offset.x / length * force, caught.offset.y / length * force};
        // Forces from a damaged binary sheet would send the brick nowhere.
        if (!std::isfinite(push.x) || !std::isfinite(push.y))
            continue;
        caught.brick->NudgeMove(push);
    }
    return kDestroyGoesOn;
}

void CBrickConcussion::DrawDebugOverlay(const BrickOverlayContext& context)
{
    CBrickBase::DrawDebugOverlay(context);
    CBrickStyleSheetConcussion* sheet = GetSheet();
    if (!context.target || !m_Sprite || !sheet || !context.selected || context.highlight == 0)
        return;
    // The delay is per pixel, so it is multiplied by the X radius to get seconds: 0.0025 * 100 is
    // a quarter of a second.
    const uint32_t grow = WaveGrowUpdates(sheet->m_Delay * sheet->m_RadiusX);
    DrawWaveOctagon(context.target, m_Sprite->m_Position, sheet->m_RadiusX, sheet->m_RadiusY,
                    WaveScale(context.UpdateCounter(), grow), CColor(0, 0, 255, OverlayAlpha(context)));
}
