/*
 * Launches the guns' shots and decides what they do to bricks and balls. Attaching a shot that has
 * an image gives its sprite that image and an upward velocity. On each update the concrete shots
 * first check whether they have left the top, then run the shared CShotAI update. Their brick
 * handlers ask the brick first whether it lets the shot pass; if not, they act on it and end with
 * Die.
 */
#include "game/powerups/ShotAI.h"

#include "foundation/R250Random.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CSprite.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"

// ---- CShotBasic --------------------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CShotBasic, CShotAI, 0.0f, &CShotBasic::RegisterProperties);

void CShotBasic::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Shot Sequence", Member(&CShotBasic::m_ShotSequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CFloatProperty("Shot Speed", "Pixels/Sec", Member(&CShotBasic::m_ShotSpeed), kEditable, 500.0f,
                                        {}, 1.0f, 6000.0f, 1.0f));
}

CShotBasic::CShotBasic()
{
    ConstructOwnPropertyValues();
}

CShotBasic::~CShotBasic()
{
    DestructOwnPropertyValues();
}

void CShotBasic::AttachToSprite(CSprite* sprite)
{
    CShotAI::AttachToSprite(sprite);
    sprite->SetSequence(GetSequenceList().GetAtOrFirst(m_ShotSequence));
    // Screen y grows downward, so the negative value flies up. The setting counts per second, the
    // velocity per update at 60 updates a second: 500 becomes about 8.33 pixels an update.
    sprite->m_Velocity = {0.0f, -m_ShotSpeed / 60.0f};
    sprite->m_Damping = 1.0f;
}

// ---- CShotGunLaser -----------------------------------------------------------------------------

IMPLEMENT_CLASS(CShotGunLaser, CShotBasic, 0.0f, &CShotGunLaser::RegisterProperties);

void CShotGunLaser::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CBoolProperty("Shots Hit Ball", Member(&CShotGunLaser::m_ShotsHitBall), kEditable, false, {}));
}

CShotGunLaser::CShotGunLaser()
{
    ConstructOwnPropertyValues();
}

CShotGunLaser::~CShotGunLaser()
{
    DestructOwnPropertyValues();
}

void CShotGunLaser::Update(CSprite* sprite, uint32_t argument)
{
    DieAboveScreen();
    CShotAI::Update(sprite, argument);
}

void CShotGunLaser::HitBrick(PlayBrick* brick)
{
    if (brick->LetsHitterPass(this))
        return;
    // The vector points down, from the brick back toward a shot that came from below.
    brick->OnHit(this, {0.0f, 1.0f});
    Die();
}

void CShotGunLaser::HitBall(CBallAI* ball)
{
    // With the setting off the laser neither bumps the ball nor dies, so it flies on.
    if (!m_ShotsHitBall)
        return;
    ball->BumpedBy(m_Sprite);
    Die();
}

// ---- CShotBigGunMissile ------------------------------------------------------------------------

IMPLEMENT_CLASS(CShotBigGunMissile, CShotBasic, 0.0f, nullptr);

CShotBigGunMissile::CShotBigGunMissile()
{
    ConstructOwnPropertyValues();
}

CShotBigGunMissile::~CShotBigGunMissile()
{
    DestructOwnPropertyValues();
}

void CShotBigGunMissile::Update(CSprite* sprite, uint32_t argument)
{
    DieAboveScreen();
    CShotAI::Update(sprite, argument);
}

void CShotBigGunMissile::HitBrick(PlayBrick* brick)
{
    if (brick->LetsHitterPass(this))
        return;
    // Radii 44 x 26.4; a delay of 0.01 s is a fuse of one update.
    brick->Explode(1.1f, 0.01f);
    Die();
}

// ---- CShotGunBallSplitter ----------------------------------------------------------------------

IMPLEMENT_CLASS(CShotGunBallSplitter, CShotAI, 0.0f, nullptr);

CShotGunBallSplitter::CShotGunBallSplitter()
{
    ConstructOwnPropertyValues();
}

CShotGunBallSplitter::~CShotGunBallSplitter()
{
    DestructOwnPropertyValues();
}

void CShotGunBallSplitter::Update(CSprite* sprite, uint32_t argument)
{
    DieAboveScreen();
    CShotAI::Update(sprite, argument);
}

void CShotGunBallSplitter::HitBrick(PlayBrick* brick)
{
    if (brick->LetsHitterPass(this))
        return;
    // Both numbers are drawn before the brick is looked up, so the generator advances by two even
    // when there is nothing to nudge.
    const float x = GameRandom.NextFloat(-2.0f, 2.0f);
    const float y = GameRandom.NextFloat(-2.0f, 2.0f);
    if (CBrickBase* moved = GetBrickOf(brick))
        moved->NudgeMove({x, y});
    Die();
}

void CShotGunBallSplitter::HitBall(CBallAI* ball)
{
    // The small ball's settings are the starting point and a large ball replaces them. With the
    // defaults a large ball becomes small and splits with a count of 3 at unchanged speed, while a
    // small ball has count 1 and is only bumped.
    uint32_t count = m_SmallSplitCount;
    float factor = m_SmallSpeedFactor;
    // The size is read once, before MakeSmall, so a ball shrunk here still uses the large ball's
    // count and factor.
    if (!ball->m_IsSmall)
    {
        if (m_LargeToSmall)
            ball->MakeSmall();
        count = m_LargeSplitCount;
        factor = m_LargeSpeedFactor;
    }
    if (factor != 1.0f)
        ball->MultiplySpeed(factor);
    // A count of 0 or 1 means no split; the ball is then bumped like one hit by a laser.
    if (count < 2)
        ball->BumpedBy(m_Sprite);
    else
        ball->Split(count, m_ParticleGenerator, m_ParticleUpdates);
    Die();
}
