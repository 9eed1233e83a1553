/*
 * Implements the sheet and the brick of a ball that waits in the layout. The sheet takes its
 * picture from a matching brick info, and the brick shows it as a sprite layer until OnBallInPlay
 * runs. That call builds a new sprite at the brick's place, turns the stored angle and speed into
 * a velocity, attaches a ball AI and hands the sprite to the extra-ball list. It then marks the
 * brick's own sprite dead, which is also the state that stops a second release.
 */
#include "game/bricks/CBrickTrappedBall.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/CBrickInfo.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/PlayAngles.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"

namespace
{
const LocalizedText s_brickTrappedBallTypeName("Trapped Ball", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetTrappedBall, CBrickStyleSheet, 0.0f, &CBrickStyleSheetTrappedBall::RegisterProperties);

void CBrickStyleSheetTrappedBall::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Editor Sequence", Member(&CBrickStyleSheetTrappedBall::m_EditorSequence),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
}

CBrickStyleSheetTrappedBall::CBrickStyleSheetTrappedBall()
{
    ConstructOwnPropertyValues();
    SetDefaultShapes();
}

CBrickStyleSheetTrappedBall::~CBrickStyleSheetTrappedBall()
{
    DestructOwnPropertyValues();
}

void CBrickStyleSheetTrappedBall::SetDefaultShapes()
{
    // The collision shape is made slightly smaller than the grid shape, 11 against 12 in both
    // directions.
    m_CollisionPoly = MakeClosedRectangle(11.0f, 11.0f);
    m_GridPolygon = MakeClosedRectangle(12.0f, 12.0f);
}

void CBrickStyleSheetTrappedBall::ResetToDefaults()
{
    // The base reset runs first so that the shapes set afterwards are the ones that stay.
    CBrickStyleSheet::ResetToDefaults();
    SetDefaultShapes();
}

bool CBrickStyleSheetTrappedBall::InitFromBrickInfo(CBrickInfo* info)
{
    // The base's result is ignored: the brick kind alone decides the claim. The base has already
    // run when false is returned, so a refusal does not mean an untouched sheet.
    CBrickStyleSheet::InitFromBrickInfo(info);
    if (info->m_BrickType != kBrickKindTrappedBall)
        return false;
    m_EditorSequence = info->m_PrimarySequence;
    return true;
}

CClassInfo* CBrickStyleSheetTrappedBall::GetBrickClass()
{
    return CBrickTrappedBall::SGetClassInfo();
}

CSequence* CBrickStyleSheetTrappedBall::GetPrimarySequence()
{
    return GetSequenceList().GetAt(m_EditorSequence);
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickTrappedBall, CBrickBase, 0.0f, &CBrickTrappedBall::RegisterProperties);

void CBrickTrappedBall::RegisterProperties(CClassInfo& info)
{
    // The defaults here, 45 and 200 below, repeat the member initialisers in the class; change
    // them together.
    info.AddProperty(new CFloatProperty("Starting Angle", "degrees", Member(&CBrickTrappedBall::m_StartingAngle),
                                        kEditable, 45.0f, {}, 0.0f, 360.0f, 1.0f));
    info.AddProperty(new CIntProperty("Starting Speed", "pixels/sec", Member(&CBrickTrappedBall::m_StartingSpeed),
                                      kEditable, 200, {}, 50, 520));
}

CBrickTrappedBall::CBrickTrappedBall()
{
    ConstructOwnPropertyValues();
}

CBrickTrappedBall::~CBrickTrappedBall()
{
    DestructOwnPropertyValues();
}

const char* CBrickTrappedBall::GetTypeDisplayName()
{
    return s_brickTrappedBallTypeName.CStr();
}

CClassInfo* CBrickTrappedBall::GetStyleSheetClass()
{
    return CBrickStyleSheetTrappedBall::SGetClassInfo();
}

void CBrickTrappedBall::ApplyStyleSheetImage()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    if (m_Sprite && sheet)
        m_Sprite->AddLayer(sheet->GetPrimarySequence());
}

void CBrickTrappedBall::OnBallInPlay()
{
    CPlayfield* field = GetPlayfield();
    // Released once: a second serve finds the brick gone.
    if (!field || !m_Sprite || (m_Sprite->m_Flags & CSprite::SPRITE_DEAD))
        return;
    // Current and previous position both start at the brick, so the new sprite begins without an
    // apparent jump.
    const Vector2D at = m_Sprite->m_Position;
    auto* sprite = new CLayeredSprite();
    sprite->SetPosition(at);
    sprite->SetPreviousPosition(at);
    // Pixels a second become pixels per sixtieth of a second: 200 gives about 3.33. Turned by 45
    // degrees, that is roughly 2.36 right and 2.36 down.
    Vector2D velocity{float(m_StartingSpeed) / 60.0f, 0.0f};
    RotateVector2D(&velocity, m_StartingAngle * kPlayPi / 180.0f);
    sprite->m_Velocity = velocity;
    auto* ball = new CBallAI();
    ball->AttachToSprite(sprite, nullptr, false);
    // After AttachToSprite, which clears it.
    ball->m_IsExtraBall = true;
    ball->MakeSmall();
    field->GetList(kListExtraBalls)->Append(sprite);
    // The brick's sprite is only flagged here, not deleted.
    m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
}
