#include "game/bricks/CBrickBallFactory.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/SoundList.h"

namespace
{
const LocalizedText s_brickBallFactoryTypeName("Ball Factory", "Brick type name in the level editor");

// The speed of a released ball: the hitter's when it is a ball, else the
// first ball's in play. Without a ball in play a new ball's own speed, so
// that the released ball does not crawl at one pixel per update.
float ReferenceSpeed(CSpriteAI* hitter)
{
    if (hitter && hitter->IsKindOf(CBallAI::SGetClassInfo()))
        return static_cast<CBallAI*>(hitter)->m_Speed;
    CPlayfield* field = GetPlayfield();
    if (!field)
        return 0.0f;
    if (CBallAI* first = GetBallOfSprite(field->GetList(kListBalls)->GetHead()))
        return first->m_Speed;
    return BallSpeedForDifficulty(field->GetDifficulty());
}
} // namespace

void ReleaseBallFromBrick(const CSprite* at, const Vector2D& velocity)
{
    CPlayfield* field = GetPlayfield();
    if (!field || !at)
        return;
    CBallAI* ball = field->CreateBall();
    CLayeredSprite* sprite = ball->m_Sprite;
    sprite->m_Position = at->m_Position;
    sprite->m_IntPosition = at->m_IntPosition;
    sprite->ResetPreviousPosition();
    const float speed = Vector2D::Length(velocity);
    if (speed == 0.0f)
    {
        sprite->m_Velocity = {0.0f, -ball->m_Speed};
        return;
    }
    ball->m_Speed = speed;
    sprite->m_Velocity = velocity;
}

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetBallFactory, CBrickStyleSheetBasicDestructible, 0.0f,
                &CBrickStyleSheetBallFactory::RegisterProperties);

void CBrickStyleSheetBallFactory::RegisterProperties(CClassInfo& info)
{
    using Sheet = CBrickStyleSheetBallFactory;
    info.AddProperty(
        new CUIntProperty("Number of Balls to Generate", Member(&Sheet::m_NumberOfBalls), kEditable, 5, {}, 0, 0));
    info.AddProperty(new CListItemProperty("Generate Sound", Member(&Sheet::m_GenerateSound), &GetSoundList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Generate Seq", Member(&Sheet::m_GenerateSeq), &GetSequenceList(), kEditable,
                                           nullptr, {}, true));
    info.GetLastProperty()->SetHelpText("Played once with each ball released");
}

CBrickStyleSheetBallFactory::CBrickStyleSheetBallFactory()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetBallFactory::~CBrickStyleSheetBallFactory()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetBallFactory::GetBrickClass()
{
    return CBrickBallFactory::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickBallFactory, CBrickBasicDestructible, 0.0f, nullptr);

CBrickBallFactory::CBrickBallFactory()
{
    ConstructOwnPropertyValues();
}

CBrickBallFactory::~CBrickBallFactory()
{
    DestructOwnPropertyValues();
}

const char* CBrickBallFactory::GetTypeDisplayName()
{
    return s_brickBallFactoryTypeName.CStr();
}

CClassInfo* CBrickBallFactory::GetStyleSheetClass()
{
    return CBrickStyleSheetBallFactory::SGetClassInfo();
}

CBrickStyleSheetBallFactory* CBrickBallFactory::GetSheet()
{
    CBrickStyleSheet* sheet = GetAcceptedStyleSheet();
    return sheet ? static_cast<CBrickStyleSheetBallFactory*>(sheet) : nullptr;
}

void CBrickBallFactory::ApplyStyleSheetImage()
{
    // A new image starts idle, whatever the brick did on an earlier sprite.
    m_Releasing = false;
    CBrickBasicDestructible::ApplyStyleSheetImage();
    CBrickStyleSheetBallFactory* sheet = GetSheet();
    m_BallsToRelease = sheet ? sheet->m_NumberOfBalls : 0;
}

void CBrickBallFactory::AnimateImage()
{
    CBrickStyleSheetBallFactory* sheet = GetSheet();
    const bool wasReleasing = m_Releasing;
    AnimateOneShotThenIdle(m_Sprite, &m_Releasing, sheet ? sheet->m_PrimarySequence : 0);
    // The idle image comes back at a random phase, as when it was first shown.
    if (wasReleasing && !m_Releasing && m_Sprite && m_Sprite->GetLayerCount() > 0)
        m_Sprite->GetLayer(0)->cursor.SetRandomPhase();
}

uint32_t CBrickBallFactory::HitReaction(CSpriteAI* hitter, const Vector2D& normal)
{
    if (m_Releasing)
        return kHitNoEffect;
    // A factory set to release none goes at its first hit; the count never
    // wraps round to release without end.
    if (m_BallsToRelease == 0)
        return kHitDestroys;
    --m_BallsToRelease;
    CBrickStyleSheetBallFactory* sheet = GetSheet();
    if (sheet)
    {
        StartOneShotOnFirstLayer(m_Sprite, sheet->m_GenerateSeq, &m_Releasing);
        PlaySoundById(sheet->m_GenerateSound);
    }
    const float speed = ReferenceSpeed(hitter);
    ReleaseBallFromBrick(m_Sprite, {-normal.x * speed, -normal.y * speed});
    return m_BallsToRelease > 0 ? kHitAbsorbed : kHitDestroys;
}
