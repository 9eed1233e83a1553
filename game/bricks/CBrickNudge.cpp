/*
 * Turns hits into a short slide. HitReaction loads the sheet's step into m_NudgeLeftOver, and
 * StepNudge, run by every Update, works it off in pieces until it is zero. A left-over other than
 * zero is therefore the sign of a running nudge: it keeps a new one from starting and, through
 * CanBeMovedByPlugIns, holds off movement by plug-ins. The step comes from the legacy brick kind
 * and is not a registered property.
 */
#include "game/bricks/CBrickNudge.h"

#include <algorithm>
#include <cmath>

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "objects/CListItemProperty.h"
#include "objects/CPointProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickNudgeTypeName("Nudge", "Brick type name in the level editor");

// What is left of a nudge after a step; a rest too small to see ends it.
float LeftAfterStep(float left, float step)
{
    // A step of -18 leaves -13, -8, -3 and then 0. Snapping small rests to exactly 0 matters
    // because a running nudge is recognised by comparing with 0.0f.
    const float rest = left - step;
    return std::fabs(rest) < 0.1f ? 0.0f : rest;
}
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetNudge, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetNudge::RegisterProperties);

void CBrickStyleSheetNudge::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Nudge Sound", Member(&CBrickStyleSheetNudge::m_NudgeSound), &GetSoundList(),
                                           kEditable, nullptr, {}, true));
    info.GetLastProperty()->SetOldName("Damaged Sound");
}

CBrickStyleSheetNudge::CBrickStyleSheetNudge()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetNudge::~CBrickStyleSheetNudge()
{
    DestructOwnPropertyValues();
}

bool CBrickStyleSheetNudge::InitFromBrickInfo(CBrickInfo* info)
{
    CBrickStyleSheetBasicDestructible::InitFromBrickInfo(info);
    // The kind alone decides the claim, whatever the base returned. Negative y is up and negative
    // x is left, so the step is -18 or 18 vertically, -32 or 32 horizontally.
    switch (info->m_BrickType)
    {
    case kBrickKindNudgeUp:
        m_NudgeStepX = 0;
        m_NudgeStepY = -18;
        break;
    case kBrickKindNudgeDown:
        m_NudgeStepX = 0;
        m_NudgeStepY = 18;
        break;
    case kBrickKindNudgeLeft:
        m_NudgeStepX = -32;
        m_NudgeStepY = 0;
        break;
    case kBrickKindNudgeRight:
        m_NudgeStepX = 32;
        m_NudgeStepY = 0;
        break;
    default: return false;
    }
    m_NudgeSound = info->m_IndestructibleSound;
    return true;
}

CClassInfo* CBrickStyleSheetNudge::GetBrickClass()
{
    return CBrickNudge::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickNudge, CBrickBasicDestructible, 0.0f, &CBrickNudge::RegisterProperties);

void CBrickNudge::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CFloatPointProperty("Debug/Nudge Movement Left Over", Member(&CBrickNudge::m_NudgeLeftOver),
                                             kEditable, 0.0f, 0.0f, {}));
}

CBrickNudge::CBrickNudge()
{
    ConstructOwnPropertyValues();
}

CBrickNudge::~CBrickNudge()
{
    DestructOwnPropertyValues();
}

const char* CBrickNudge::GetTypeDisplayName()
{
    return s_brickNudgeTypeName.CStr();
}

CClassInfo* CBrickNudge::GetStyleSheetClass()
{
    return CBrickStyleSheetNudge::SGetClassInfo();
}

CBrickStyleSheetNudge* CBrickNudge::GetSheet()
{
    // The cast is unchecked and relies on the accepted sheet being of the class that
    // GetStyleSheetClass names. Callers must handle null.
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    return sheet ? static_cast<CBrickStyleSheetNudge*>(sheet) : nullptr;
}

void CBrickNudge::Update(CSprite* sprite, uint32_t argument)
{
    m_Sprite = static_cast<CLayeredSprite*>(sprite);
    CPlayfield* field = GetPlayfield();
    // Only the first activation waits for the brick layer and for a round that is not complete;
    // without a playfield it does not wait. The nudge and the fuse below run even while held.
    const bool held = field && (field->IsBrickLayerBusy() || field->m_RoundComplete);
    if (!held && !m_SpawnedByBrickLayer)
    {
        m_SpawnedByBrickLayer = true;
        sprite->SetActive(true);
    }
    StepNudge();
    // A fuse of 0 is unlit. A fuse of 3 destroys the brick on the third update, and the count then
    // stays at 0, so this does not fire twice.
    if (m_Fuse > 0 && --m_Fuse == 0)
        DestroyNow();
    if (m_NextAI)
        m_NextAI->Update(sprite, argument);
}

void CBrickNudge::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

void CBrickNudge::StepNudge()
{
    // A left-over read from a damaged file would fling the sprite to NaN.
    if (!std::isfinite(m_NudgeLeftOver.x) || !std::isfinite(m_NudgeLeftOver.y))
        m_NudgeLeftOver = {0.0f, 0.0f};
    if (m_NudgeLeftOver.x == 0.0f && m_NudgeLeftOver.y == 0.0f)
        return;
    // Each axis is limited on its own. A step of 32 takes seven updates, six of 5 pixels and one
    // of 2; a step of 18 takes four.
    const Vector2D step{std::clamp(m_NudgeLeftOver.x, -5.0f, 5.0f), std::clamp(m_NudgeLeftOver.y, -5.0f, 5.0f)};
    // A blocked move counts as done all the same.
    MoveWithCollision(step, true, true, nullptr);
    m_NudgeLeftOver = {LeftAfterStep(m_NudgeLeftOver.x, step.x), LeftAfterStep(m_NudgeLeftOver.y, step.y)};
}

uint32_t CBrickNudge::HitReaction(CSpriteAI*, const Vector2D&)
{
    // Without a sheet there is neither sound nor step, but the hit is still reported as absorbed.
    CBrickStyleSheetNudge* sheet = GetSheet();
    if (!sheet)
        return kHitAbsorbed;
    PlaySoundById(sheet->m_NudgeSound);
    // A running nudge is neither restarted nor lengthened.
    if (m_NudgeLeftOver.x == 0.0f && m_NudgeLeftOver.y == 0.0f)
        m_NudgeLeftOver = {float(sheet->m_NudgeStepX), float(sheet->m_NudgeStepY)};
    return kHitAbsorbed;
}
