#include "tools/playtest/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/bricks/CBrickBase.h"
#include "game/play/CBallAI.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/Playfield.h"
#include "shell/MouseState.h"

namespace
{
// Where the autopilot puts the ship for the ball: under the point where
// the ball will next come down to the ship (walls folded in, bricks
// ignored), off-centre so that it flies back towards the lowest brick
// still to clear.
float AutopilotShipX(const CPlayfield& field, CSprite* ball)
{
    constexpr float kShipLine = 540.0f;
    constexpr float kBouncePerPixel = 0.012667713f; // the ship's bounce: 45 degrees over 62 pixels
    constexpr float kLargestOffset = 14.0f;
    const CBallAI* ai = GetBallOfSprite(ball);
    const float r = ai ? ai->GetWallRadius() : 9.0f;
    const float left = 11.0f + r;
    const float right = float(field.GetPlayRect().right) - r;
    const float top = 10.0f + r;
    const Vector2D p = ball->m_Position;
    const Vector2D v = ball->m_Velocity;
    float x = p.x;
    if (std::fabs(v.y) > 0.01f)
    {
        const float t = v.y > 0.0f ? (kShipLine - p.y) / v.y : (p.y - top + kShipLine - top) / -v.y;
        const float span = right - left;
        float u = std::fmod(p.x - left + v.x * std::max(t, 0.0f), 2.0f * span);
        if (u < 0.0f)
            u += 2.0f * span;
        x = u <= span ? left + u : right - (u - span);
    }
    const CSprite* aim = nullptr;
    for (CSprite* s = field.GetList(kListBricks)->GetHead(); s; s = s->m_Next)
        if (CBrickBase* brick = GetBrickOfSprite(s))
            if (!brick->IsDestroyed() && brick->MustBeDestroyedToCompleteRound() &&
                (s->m_Flags & CSprite::SPRITE_ACTIVE) && (!aim || s->m_Position.y > aim->m_Position.y))
                aim = s;
    if (!aim)
        return x;
    const float angle = std::atan2(aim->m_Position.x - x, kShipLine - aim->m_Position.y);
    const float offset = std::clamp(angle / kBouncePerPixel, -kLargestOffset, kLargestOffset);
    return x - offset;
}
} // namespace

namespace Playtest
{
bool SteerAutopilot(const CPlayfield& field)
{
    if (CSprite* ball = field.GetList(kListBalls)->GetHead())
    {
        const float v = (AutopilotShipX(field, ball) - 35.0f) / 567.0f;
        GetMouseState().OnSystemMove(int32_t(std::lrint(v * 800.0f)), 300);
    }
    const CPlayerShipAI* ship = GetPlayerShipAI();
    return ship && ship->GetHeldBall();
}
} // namespace Playtest
