/*
 * A hit and the destruction after it work as a pair: HitReaction turns the hitting ball's speed
 * and the contact normal into m_ReleaseVelocity, and OnDestroyed hands that velocity to
 * ReleaseBallFromBrick. A brick that goes without a ball's hit passes on the initial zero
 * velocity. Sheet and brick name each other through GetBrickClass and GetStyleSheetClass.
 */
#include "game/bricks/CBrickFloatingBall.h"

#include "foundation/LocalizedText.h"
#include "game/bricks/BrickImageBodies.h"
#include "game/bricks/CBrickBallFactory.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"

namespace
{
const LocalizedText s_brickFloatingBallTypeName("Floating Ball", "Brick type name in the level editor");
} // namespace

// ---- the sheet ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickStyleSheetFloatingBall, CBrickStyleSheetBasicDestructible, 0.0f, nullptr);

CBrickStyleSheetFloatingBall::CBrickStyleSheetFloatingBall()
{
    ConstructOwnPropertyValues();
}

CBrickStyleSheetFloatingBall::~CBrickStyleSheetFloatingBall()
{
    DestructOwnPropertyValues();
}

CClassInfo* CBrickStyleSheetFloatingBall::GetBrickClass()
{
    return CBrickFloatingBall::SGetClassInfo();
}

// ---- the brick ---------------------------------------------------------------------------------

IMPLEMENT_CLASS(CBrickFloatingBall, CBrickBasicDestructible, 0.0f, nullptr);

CBrickFloatingBall::CBrickFloatingBall()
{
    ConstructOwnPropertyValues();
}

CBrickFloatingBall::~CBrickFloatingBall()
{
    DestructOwnPropertyValues();
}

const char* CBrickFloatingBall::GetTypeDisplayName()
{
    return s_brickFloatingBallTypeName.CStr();
}

void CBrickFloatingBall::OnAcidContact(BrickAcidContact* contact)
{
    RefuseAcid(contact);
}

CClassInfo* CBrickFloatingBall::GetStyleSheetClass()
{
    return CBrickStyleSheetFloatingBall::SGetClassInfo();
}

uint32_t CBrickFloatingBall::HitReaction(CSpriteAI* hitter, const Vector2D& normal)
{
    if (hitter && hitter->IsKindOf(CBallAI::SGetClassInfo()))
    {
        // The ball will leave against the normal at the hitter's speed: normal (0, 1) at speed 6
        // stores (0, -6). A null hitter or another kind of sprite leaves the stored velocity
        // alone.
        const float speed = static_cast<CBallAI*>(hitter)->m_Speed;
        m_ReleaseVelocity = {-normal.x * speed, -normal.y * speed};
    }
    return kHitDestroys;
}

uint32_t CBrickFloatingBall::OnDestroyed(const BrickDestroyInfo& info)
{
    // The base class runs first and its result is what the caller gets; releasing the ball does
    // not change it.
    const uint32_t result = CBrickBasicDestructible::OnDestroyed(info);
    ReleaseBallFromBrick(m_Sprite, m_ReleaseVelocity);
    return result;
}
