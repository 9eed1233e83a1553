/*
 * Ends a ball-laser shot when it leaves a fixed rectangle or strikes a brick that does not let it
 * pass.
 */
#include "game/powerups/CShotBallLaser.h"

#include <cmath>

#include "game/play/PlayBrick.h"
#include "game/play/CSprite.h"

IMPLEMENT_CLASS(CShotBallLaser, CShotAI, 0.0f, nullptr);

namespace
{
// The play area a ball-laser shot lives in.
constexpr float kLeft = 11.0f;
constexpr float kRight = 626.0f;
constexpr float kTop = 10.0f;
constexpr float kBottom = 600.0f;
} // namespace

CShotBallLaser::CShotBallLaser()
{
    ConstructOwnPropertyValues();
}

CShotBallLaser::~CShotBallLaser()
{
    DestructOwnPropertyValues();
}

void CShotBallLaser::Update(CSprite* sprite, uint32_t argument)
{
    const Vector2D& p = sprite->m_Position;
    // Strict comparisons: a shot exactly on an edge, such as x 626, lives on. The base update
    // below runs even after Die().
    if (p.x < kLeft || p.x > kRight || p.y < kTop || p.y > kBottom)
        Die();
    CShotAI::Update(sprite, argument);
}

void CShotBallLaser::HitBrick(PlayBrick* brick)
{
    if (brick->LetsHitterPass(this))
        return;
    const Vector2D& v = m_Sprite->m_Velocity;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A shot without speed has no direction: it hits straight down.
    const Vector2D direction = length > 0.0f ? Vector2D{-v.x / length, -v.y / length} : Vector2D{0.0f, 1.0f};
    // A velocity of (3, -4) has length 5 and gives the direction (-0.6, 0.8).
    brick->OnHit(this, direction);
    Die();
}
