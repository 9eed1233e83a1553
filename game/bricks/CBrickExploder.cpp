/*
 * A brick whose destruction sets off a blast over an ellipse, and which a destroying move by
 * another brick also triggers. OnBumpedByBrick goes through Destroy with the mover as hitter,
 * while OnDestroyed takes radii and delay from the sheet, or built-in values without one, and
 * hands them to ExplodeAround. The delay has a lower limit so that neighbouring exploders go off
 * one after another instead of inside each other's calls.
 */
#include "game/bricks/CBrickExploder.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickArea.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/BrickOverlay.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/CLayeredSprite.h"
#include "objects/CFloatProperty.h"

namespace
{
// In seconds. It is both the lower limit for a sheet's delay and the delay used when there is no
// sheet.
constexpr float kShortestDelay = 0.01f;
const LocalizedText s_brickExploderTypeName("Exploder", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetExploder, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetExploder::RegisterProperties);

void CBrickStyleSheetExploder::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetExploder;
    info.AddProperty(new CFloatProperty("Explosion X Radius", "pixels", Member(&Sheet::m_RadiusX), kEditable, 60.0f, {},
                                        0.0f, 0.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Explosion Y Radius", "pixels", Member(&Sheet::m_RadiusY), kEditable, 36.0f, {},
                                        0.0f, 0.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Explosion Delay", "seconds", Member(&Sheet::m_Delay), kEditable, 0.1f, {},
                                        0.0f, 500.0f, 0.1f));
}

CBrickStyleSheetExploder::CBrickStyleSheetExploder()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetExploder::~CBrickStyleSheetExploder()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetExploder::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    // The verdict rests on the brick kind alone; the base has already handled the info by then,
    // whichever way it goes.
    return info->m_BrickType == kBrickKindExploding;
}

CClassInfo* CBrickStyleSheetExploder::GetBrickClass()
{
    return CBrickExploder::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickExploder, CBrickBasicDestructible, 0.0f, nullptr);

CBrickExploder::CBrickExploder()
{
    ConstructOwnPropertyValues();
}

CBrickExploder::~CBrickExploder()
{
    DestructOwnPropertyValues();
}

const char* CBrickExploder::GetTypeDisplayName()
{
    return s_brickExploderTypeName.CStr();
}

CClassInfo* CBrickExploder::GetStyleSheetClass()
{
    return CBrickStyleSheetExploder::SGetClassInfo();
}

CBrickStyleSheetExploder* CBrickExploder::GetSheet()
{
    // Unchecked cast, valid only while GetStyleSheetClass names this sheet class. The result can
    // be null.
    return static_cast<CBrickStyleSheetExploder*>(GetAcceptedStyleSheet());
}

void CBrickExploder::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

void CBrickExploder::OnBumpedByBrick(CBrickBase* mover, const Vector2D&, bool destroying)
{
    // An ordinary shove leaves the exploder intact; only a move that destroys what it meets sets
    // it off.
    if (!destroying)
        return;
    BrickDestroyInfo info;
    info.hitter = mover;
    Destroy(info);
}

uint32_t CBrickExploder::OnDestroyed(const BrickDestroyInfo& info)
{
    // Without a sheet the blast keeps the default radii but uses the shortest delay, not the
    // sheet's default of 0.1.
    float radiusX = 60.0f;
    float radiusY = 36.0f;
    float delay = kShortestDelay;
    if (CBrickStyleSheetExploder* sheet = GetSheet())
    {
        radiusX = sheet->m_RadiusX;
        radiusY = sheet->m_RadiusY;
        delay = sheet->m_Delay;
    }
    // Also catches NaN: a delay of 0 would destroy the neighbours at once.
    if (!(delay >= kShortestDelay))
        delay = kShortestDelay;
    // The base's result is ignored, unlike in a brick that stops when the base refuses: the blast
    // follows regardless, and the return value is fixed.
    CBrickBasicDestructible::OnDestroyed(info);
    // With an X radius of 0 the ellipse test would take every brick of the
    // exploder's column, however far.
    if (radiusX != 0.0f)
        ExplodeAround(radiusX, radiusY, delay);
    return kDestroyedWithoutBlast;
}

void CBrickExploder::DrawDebugOverlay(const BrickOverlayContext& context)
{
    CBrickBase::DrawDebugOverlay(context);
    CBrickStyleSheetExploder* sheet = GetSheet();
    if (!context.target || !m_Sprite || !sheet || !context.selected || context.highlight == 0)
        return;
    // This delay is already in seconds for the whole blast, so no radius enters into it. The
    // sheet's raw value is used, without the lower limit OnDestroyed applies.
    const float scale = WaveScale(context.UpdateCounter(), WaveGrowUpdates(sheet->m_Delay));
    DrawWaveOctagon(context.target, m_Sprite->m_Position, sheet->m_RadiusX, sheet->m_RadiusY, scale,
                    CColor(255, 0, 0, OverlayAlpha(context)));
}
