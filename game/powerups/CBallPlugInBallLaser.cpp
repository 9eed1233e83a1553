/*
 * Lets a flying ball fire laser shots at random moments. Attaching converts the designer's
 * seconds, speeds and angles into per-update values, and each update then draws one random number
 * against the chance of a shot. A shot takes the ball's direction, turns it by a random angle
 * within the cone and leaves as a sprite of its own. OnAttached must therefore run before updates
 * can fire anything.
 */
#include "game/powerups/CBallPlugInBallLaser.h"

#include <cmath>

#include "foundation/R250Random.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/PlayAngles.h"
#include "game/play/Playfield.h"
#include "game/powerups/CShotBallLaser.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

IMPLEMENT_CLASS(CBallPlugInBallLaser, CBallPlugInType1, 0.0f, &CBallPlugInBallLaser::RegisterProperties);

namespace
{
constexpr float kDegree = kPlayPi / 180.0f;
// The shot's frame phase per radian of its direction: a little more than
// 1 / 2 pi, so the last sliver of a turn reads as the first frame.
constexpr float kPhasePerRadian = 0.15918498f;
} // namespace

void CBallPlugInBallLaser::RegisterProperties(CClassInfo& info)
{
    using T = CBallPlugInBallLaser;
    info.AddProperty(new CListItemProperty("Laser Shot Sequence", Member(&T::m_LaserShotSequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CFloatProperty("Average Shot Delay", "Seconds", Member(&T::m_AverageShotDelay), kEditable,
                                        1.0f, {}, 0.1f, 60.0f, 0.1f));
    info.AddProperty(
        new CListItemProperty("Shot Sound", Member(&T::m_ShotSound), &GetSoundList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CFloatProperty("Shot Speed", "Pixels/Sec", Member(&T::m_ShotSpeed), kEditable, 500.0f, {},
                                        1.0f, 6000.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Cone Center Off Ball Dir", "Degrees", Member(&T::m_ConeCenterOffBallDir),
                                        kEditable, 180.0f, {}, -360.0f, 360.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Shot Cone Range (+|-)", "Degrees", Member(&T::m_ShotConeRange), kEditable,
                                        135.0f, {}, 0.0f, 180.0f, 1.0f));
}

CBallPlugInBallLaser::CBallPlugInBallLaser()
{
    ConstructOwnPropertyValues();
}

CBallPlugInBallLaser::~CBallPlugInBallLaser()
{
    DestructOwnPropertyValues();
}

void CBallPlugInBallLaser::OnAttached()
{
    // With the defaults the chance is 1 / 60 per update, about one shot a second, the step is
    // about 8.33 pixels, and the cone runs from 45 to 315 degrees, which spares only the 45
    // degrees on each side of the flight direction. Later property changes have no effect until
    // this runs again, and running it again also drops any doubling from OnReadded.
    m_ShotChance = 1.0f / (m_AverageShotDelay * 60.0f);
    m_ShotStep = m_ShotSpeed / 60.0f;
    m_ConeLow = m_ConeCenterOffBallDir - m_ShotConeRange;
    m_ConeHigh = m_ConeCenterOffBallDir + m_ShotConeRange;
}

void CBallPlugInBallLaser::OnBallUpdate()
{
    // The base class update draws the trails and has to be called here, or the laser ball would
    // lose them.
    CBallPlugInType1::OnBallUpdate();
    CLayeredSprite* sprite = GetBallSprite();
    if (!sprite || !GetPlayfield())
        return;
    // The speed test also protects Fire, which divides by the length of this velocity and would
    // divide by zero for a ball at rest.
    const Vector2D v = sprite->m_Velocity;
    // A ball held on the ship stands and never fires.
    if (std::sqrt(v.x * v.x + v.y * v.y) * 60.0f <= 1.0f)
        return;
    // Once repeated doubling brings the chance above 1, as six doublings of 1 / 60 do, this holds
    // on every update, so the rate tops out at one shot per update.
    if (GameRandom.NextFloat(0.0f, 1.0f) < m_ShotChance)
        Fire(v);
}

void CBallPlugInBallLaser::Fire(const Vector2D& ballVelocity)
{
    PlaySoundById(m_ShotSound);
    // Scaling to length 1 makes the shot's speed independent of the ball's. The caller has already
    // ruled out a zero length and a missing ball sprite, so neither is tested again here.
    const float length = std::sqrt(ballVelocity.x * ballVelocity.x + ballVelocity.y * ballVelocity.y);
    Vector2D direction{ballVelocity.x / length, ballVelocity.y / length};
    RotateVector2D(&direction, GameRandom.NextFloat(m_ConeLow, m_ConeHigh) * kDegree);

    CLayeredSprite* ball = GetBallSprite();
    auto* sprite = new CLayeredSprite();
    sprite->SetPosition(ball->m_Position);
    sprite->ResetPreviousPosition();
    auto* shot = new CShotBallLaser();
    shot->AttachToSprite(sprite);
    // The phase runs against the angle: 0 gives 1.0 and a quarter turn about 0.75. Without a layer
    // the shot still flies, just without this picture.
    if (SpriteLayer* layer = sprite->AddLayer(GetSequenceList().GetAt(m_LaserShotSequence)))
        layer->cursor.SetPhase(1.0f - PlayDirectionAngle(direction.y, direction.x) * kPhasePerRadian);
    sprite->m_Velocity = {direction.x * m_ShotStep, direction.y * m_ShotStep};
    sprite->m_Damping = 1.0f;
}
