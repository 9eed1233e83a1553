/*
 * Runs a ball: its flight between the walls, its spin, its speed, and what happens when it meets
 * the ship, a brick or another sprite. AttachToSprite must come first, since most other calls work
 * on the sprite it stores. The velocity lives in the sprite, while m_Speed remembers its length:
 * Update normally copies the length into m_Speed, but during a timed speed change it sets the
 * length from m_Speed. The ball owns its plug-ins and asks them in list order before or after its
 * own rules.
 */
#include "game/play/CBallAI.h"

#include <cmath>

#include "foundation/Math.h"
#include "game/play/GameMessages.h"
#include "game/stats/CStats.h"
#include "game/play/PlayAngles.h"
#include "foundation/Polygon2D.h"
#include "foundation/R250Random.h"
#include "game/play/PlayBrick.h"
#include "game/play/BallPlugIn.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CMessage.h"
#include "platform/Clock.h"
#include "sound/SoundList.h"

IMPLEMENT_ABSTRACT_CLASS(CBallAI, CHitterOfBricks, 1.0f, nullptr);

namespace
{
constexpr float kDegree = kPlayPi / 180.0f;
// Speeds are lengths per update: 325 / 60 is about 5.42, and multiplying by 60 gives the figure
// reported to the playfield.
constexpr float kServeSpeed = 325.0f / 60.0f;
constexpr float kShipBouncePerPixel = 0.012667713f; // 45 degrees over 62 pixels
constexpr float kSpinPerVelocity = 0.005f;
constexpr float kSpinJitter = 0.025f;

// Built on first use, shared by every ball, freed at exit.
Polygon2D& SharedPolygon(bool small)
{
    static Polygon2D polygons[2];
    static bool built[2] = {false, false};
    const int i = small ? 1 : 0;
    // The corners go in only once; a second pass would append them again to a closed shape.
    if (!built[i])
    {
        const uint32_t n = small ? 8 : 12;
        const float r = small ? 3.0f : 9.0f;
        for (uint32_t k = 0; k < n; ++k)
        {
            const double a = 6.283185307179586 * double(k) / double(n);
            polygons[i].InsertPoint(float(r * std::cos(a)), float(r * std::sin(a)), -1);
        }
        polygons[i].CloseShape();
        built[i] = true;
    }
    return polygons[i];
}

float RandomSpin()
{
    return GameRandom.NextFloat(-kSpinJitter, kSpinJitter);
}

// The direction of a vector times a length; a vector at rest stays.
void SetLength(Vector2D* v, float length)
{
    const float s = std::sqrt(v->x * v->x + v->y * v->y);
    if (s <= 0.0f)
        return;
    v->x = v->x / s * length;
    v->y = v->y / s * length;
}

float Speed(const Vector2D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

CSequence* BallSequence(bool small)
{
    SequenceList& list = GetSequenceList();
    return list.GetAt(list.FindOrReportMissing(small ? "Small Ball" : "Ball", 0));
}

void PlayBounce()
{
    PlaySoundByName("Bounce.wav");
}
} // namespace

float BallSpeedForDifficulty(uint32_t difficulty)
{
    switch (difficulty)
    {
    case kEasyDifficulty: return 200.0f / 60.0f;
    case kHardDifficulty: return 410.0f / 60.0f;
    case kInsaneDifficulty: return 520.0f / 60.0f;
    // Normal difficulty and unknown values both end here.
    default: return 325.0f / 60.0f;
    }
}

// AdjustAfterBounce adds this step to the ball's speed at each bounce. On normal difficulty 80
// bounces add 1.0 per update, which is 60 in the reported figure.
float BallSpeedStepForDifficulty(uint32_t difficulty)
{
    switch (difficulty)
    {
    case kEasyDifficulty: return 0.01f;
    case kNormalDifficulty: return 0.0125f;
    case kHardDifficulty: return 0.85f / 60.0f;
    case kInsaneDifficulty: return 0.015f;
    default: return 0.0f;
    }
}

void RotateVector2D(Vector2D* vector, float angle)
{
    float s = 0.0f;
    float c = 0.0f;
    Math_FastSinCos(angle, &s, &c);
    // Both results need the old x and y, so they are worked out before either is stored. With y
    // pointing down, a positive angle turns clockwise on the screen: (0, -1), straight up, turned
    // by 90 degrees becomes (1, 0), to the right.
    const float x = vector->x * c - vector->y * s;
    const float y = vector->x * s + vector->y * c;
    vector->x = x;
    vector->y = y;
}

CBallAI* GetBallOfSprite(CSprite* sprite)
{
    // The class test is what makes the static_cast below valid; sprites with other behaviours give
    // null.
    if (!sprite || !sprite->m_AI || !sprite->m_AI->IsKindOf(CBallAI::SGetClassInfo()))
        return nullptr;
    return static_cast<CBallAI*>(sprite->m_AI);
}

CBallAI::CBallAI()
{
    ConstructOwnPropertyValues();
}

CBallAI::~CBallAI()
{
    while (!m_PlugIns.empty())
    {
        delete m_PlugIns.back();
        m_PlugIns.pop_back();
    }
    DestructOwnPropertyValues();
}

bool CBallAI::OnCollision(CSprite* sprite, CSprite* other, const SweepMove* contact)
{
    // The first plug-in that lets the ball through settles it: later plug-ins and the brick itself
    // are not asked.
    for (CBallPlugIn* plugIn : m_PlugIns)
        if (plugIn->OnCollision(other, contact))
            return true;
    if (PlayBrick* brick = PlayBrick_OfSprite(other))
        return brick->LetsHitterPass(this);
    return CSpriteAI::OnCollision(sprite, other, contact);
}

Polygon2D* CBallAI::GetCollisionPolygon(CSprite*)
{
    return &SharedPolygon(m_IsSmall);
}

float CBallAI::GetHitStrength()
{
    if (!m_IsSmall)
        return 1.0f;
    for (CBallPlugIn* plugIn : m_PlugIns)
        if (plugIn->GivesFullHitStrength())
            return 1.0f;
    return 0.5f;
}

CSprite* CBallAI::GetSprite()
{
    return m_Sprite;
}

void CBallAI::AfterDraw(CSprite*, CFrameInterface* target)
{
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->DrawOverlay(target);
}

void CBallAI::NotifyPlugIns(const char* message)
{
    // One message object visits all plug-ins in turn, so what one of them changes in it the next
    // one sees.
    CMessage event(message);
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->OnBallEvent(event);
}

void CBallAI::AttachToSprite(CLayeredSprite* sprite, const std::vector<CBallPlugIn*>* prototypes, bool small)
{
    m_IsExtraBall = false;
    m_HorizontalSince = 0;
    m_Sprite = sprite;
    sprite->AddAI(this);
    CPlayfield* field = GetPlayfield();
    // Only a starting value: once the ball moves, Update takes the speed from the sprite's
    // velocity.
    m_Speed = BallSpeedForDifficulty(field ? field->GetDifficulty() : kNormalDifficulty);
    m_IsSmall = false;
    m_RoundOver = false;
    m_HasBounced = false;
    m_SpinPhaseA = 0.0f;
    m_SpinPhaseB = 0.0f;
    m_SpinRateA = 0.01f;
    m_SpinRateB = 0.005f;
    m_SpeedChangeLeft = 0;
    m_SpeedChangeFactor = 1.0f;
    sprite->m_Damping = 1.0f;
    // The layer has to exist before the plug-ins come, because AddPlugIn calls UpdateLook, which
    // sets the sequence of layer 0.
    sprite->AddLayer(BallSequence(false));
    // The prototypes stay with the caller; the ball gets clones. Split relies on this when it
    // passes one ball's own plug-ins to another.
    if (prototypes)
        for (CBallPlugIn* prototype : *prototypes)
            AddPlugIn(static_cast<CBallPlugIn*>(prototype->Clone(0, 0)));
    if (small)
        MakeSmall();
    UpdateLook();
}

// Takes over the plug-in: it is either kept in the list or deleted here, so the caller must not
// use the pointer afterwards without looking it up again.
void CBallAI::AddPlugIn(CBallPlugIn* plugIn)
{
    if (!plugIn)
        return;
    // Walks from the back, so erasing entry i does not move the entries still to be looked at.
    for (size_t i = m_PlugIns.size(); i-- > 0;)
    {
        CBallPlugIn* present = m_PlugIns[i];
        if (present->GetClassInfo() == plugIn->GetClassInfo())
        {
            present->OnReadded();
            delete plugIn;
            return;
        }
        if (!present->CanCoexistWith(plugIn))
        {
            m_PlugIns.erase(m_PlugIns.begin() + std::ptrdiff_t(i));
            delete present;
        }
    }
    m_PlugIns.push_back(plugIn);
    // The ball is set before OnAttached, so the plug-in can already reach it there.
    plugIn->SetBall(this);
    plugIn->OnAttached();
    UpdateLook();
}

CBallPlugIn* CBallAI::FindPlugInOfClass(const CClassInfo* classInfo) const
{
    for (CBallPlugIn* plugIn : m_PlugIns)
        if (plugIn->IsKindOf(classInfo))
            return plugIn;
    return nullptr;
}

void CBallAI::RemovePlugIn(CBallPlugIn* plugIn)
{
    for (auto it = m_PlugIns.begin(); it != m_PlugIns.end(); ++it)
        if (*it == plugIn)
        {
            // The erase makes the iterator invalid, so the loop must end here. A plug-in that is
            // not in the list is not deleted.
            m_PlugIns.erase(it);
            delete plugIn;
            return;
        }
}

void CBallAI::MakeSmall()
{
    if (m_IsSmall)
        return;
    m_IsSmall = true;
    UpdateLook();
}

void CBallAI::MakeNormal()
{
    // No early return as in MakeSmall: a ball of normal size may still carry plug-ins that have to
    // go.
    m_IsSmall = false;
    while (!m_PlugIns.empty())
    {
        delete m_PlugIns.back();
        m_PlugIns.pop_back();
    }
    UpdateLook();
}

void CBallAI::UpdateLook()
{
    if (m_Sprite && m_Sprite->GetLayerCount() > 0)
    {
        // The default look is set first and the plug-ins then change it in list order, so where
        // two set the same thing the later one wins.
        FrameCursor& cursor = m_Sprite->GetLayer(0)->cursor;
        cursor.SetPhase(0.0f);
        cursor.SetSequence(BallSequence(m_IsSmall));
    }
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->ApplyLook();
}

void CBallAI::GetPlayBounds(float out[4]) const
{
    const float r = GetWallRadius();
    // Left, top, right and bottom limits for the ball's centre. The sides and the top keep the
    // radius clear of the wall; with a radius of 8 they would be 19, 18 and 618. The bottom has no
    // wall, and its 620 is the line where Update ends the ball.
    out[0] = r + 11.0f;
    out[1] = r + 10.0f;
    out[2] = 626.0f - r;
    out[3] = 620.0f;
}

void CBallAI::SparksAt(CSprite* sprite, const char* large, const char* small, float angle)
{
    CPlayfield* field = GetPlayfield();
    CParticleGeneratorInfo* generator = FindParticleGenerator(m_IsSmall ? small : large);
    if (field && generator)
        field->SpawnSparksFromSprite(sprite, int32_t(GetWallRadius()), true, angle, generator);
}

void CBallAI::AfterWallBounce(CSprite* sprite, float angle)
{
    // Puts the ball back where it was before the move, out of the wall. The callers first correct
    // a previous position that was itself too far, and turn the velocity, which AdjustAfterBounce
    // goes on to change.
    sprite->SetPosition(*sprite->GetPreviousPosition());
    if (!m_IsExtraBall)
        PlayBounce();
    SparksAt(sprite, "Ball Hit Wall", "Ball Hit Wall Small", angle);
    AdjustAfterBounce(true);
}

void CBallAI::Update(CSprite* sprite, uint32_t)
{
    for (CBallPlugIn* plugIn : m_PlugIns)
        plugIn->OnBallUpdate();

    CPlayfield* field = GetPlayfield();
    Vector2D& v = sprite->m_Velocity;
    if (!m_IsExtraBall)
    {
        const float s = Speed(v);
        if (m_SpeedChangeLeft > 0)
        {
            // A ball at rest has no direction to scale and does not use up its updates.
            if (s > 0.0f)
            {
                --m_SpeedChangeLeft;
                float length = m_Speed;
                // The change fades evenly. With a factor of 1.5 over 100 updates, 50 left gives 1
                // + 0.5 * 50 / 100 = 1.25 times m_Speed, and the last update gives exactly
                // m_Speed.
                if (m_SpeedChangeLeft > 0)
                    length *=
                        1.0f + (m_SpeedChangeFactor - 1.0f) * float(m_SpeedChangeLeft) / float(m_SpeedChangeTotal);
                SetLength(&v, length);
            }
        }
        else if (s * 60.0f > 1.0f)
        {
            // Only a moving ball is measured, so one at rest keeps its remembered speed for the
            // serve.
            m_Speed = s;
            if (field)
                field->ReportBallSpeed(s * 60.0f);
        }
    }

    if (field && field->IsRoundComplete())
    {
        // The ball comes almost to rest within a few updates, about a tenth of its speed being
        // left after ten, while the spin dies away more slowly.
        v.x *= 0.8f;
        v.y *= 0.8f;
        m_SpinRateA *= 0.985f;
        m_SpinRateB *= 0.985f;
    }

    m_SpinPhaseA += m_SpinRateA;
    m_SpinPhaseB += m_SpinRateB;
    // Phases are brought back into one turn from 0 to 1. A single correction is enough as long as
    // a rate stays below 1 in size.
    for (float* phase : {&m_SpinPhaseA, &m_SpinPhaseB})
    {
        if (*phase >= 1.0f)
            *phase -= 1.0f;
        else if (*phase < 0.0f)
            *phase += 1.0f;
    }

    if (m_Sprite && m_Sprite->GetLayerCount() > 0)
        m_Sprite->GetLayer(0)->cursor.AdvanceLooping();

    const float r = GetWallRadius();
    Vector2D* previous = sprite->GetPreviousPosition();
    // Each wall test also asks for movement towards the wall, so a ball that has already turned
    // but still lies past the line is not turned back into it.
    if (sprite->m_Position.y < r + 10.0f && v.y < 0.0f)
    {
        v.y = std::fabs(v.y);
        m_SpinRateB = v.x * kSpinPerVelocity;
        m_SpinRateA = RandomSpin();
        // The ball is about to be put at its previous position, so that must lie inside the line,
        // by 0.1.
        if (previous->y < r + 10.0f)
            previous->y = r + 10.0f + 0.1f;
        // The angle points away from the wall, for the sparks: down here, right (0) at the left
        // wall and left (pi) at the right one.
        AfterWallBounce(sprite, kPlayPi / 2.0f);
    }
    if (sprite->m_Position.y > 620.0f)
    {
        // The sprite is only flagged here, not deleted, so the rest of this update can still use
        // it.
        sprite->m_Flags |= CSprite::SPRITE_DEAD;
        NotifyPlugIns(GameMessage::kBallOutOfPlay);
    }
    if (sprite->m_Position.x < r + 11.0f && v.x < 0.0f)
    {
        v.x = std::fabs(v.x);
        m_SpinRateB = v.y * -kSpinPerVelocity;
        m_SpinRateA = RandomSpin();
        if (previous->x < r + 11.0f)
            previous->x = r + 11.0f + 0.1f;
        AfterWallBounce(sprite, 0.0f);
    }
    // Without the scoreboard the field reaches further right: with a radius of 8 the ball turns at
    // 792 instead of 618.
    const float wall = (field && !field->BackgroundShowsScoreboard()) ? 800.0f : 626.0f;
    if (sprite->m_Position.x > wall - r && v.x > 0.0f)
    {
        v.x = -std::fabs(v.x);
        m_SpinRateB = v.y * kSpinPerVelocity;
        m_SpinRateA = RandomSpin();
        if (previous->x > wall - r)
            previous->x = wall - r - 0.1f;
        AfterWallBounce(sprite, kPlayPi);
    }

    // One value shared by all balls: it holds the size of the ball that was updated last.
    g_BallRadius = m_IsSmall ? 3.0f : 8.0f;

    if (!m_RoundOver && m_EffectFramesLeft > 0)
    {
        --m_EffectFramesLeft;
        CParticleGeneratorInfo* generator = GetParticleGeneratorAt(m_EffectGenerator);
        if (field && generator)
            field->SpawnSparksFromSprite(sprite, int32_t(GetEffectRadius()), false, 0.0f, generator);
    }
}

void CBallAI::AdjustAfterBounce(bool realBounce)
{
    m_HasBounced = true;
    CSprite* sprite = m_Sprite;
    // The ship passes false: the player chose that direction, so it is not altered, and only the
    // speed step below applies.
    if (realBounce && sprite)
    {
        Vector2D& v = sprite->m_Velocity;
        if (GameRandom.NextInt(10) == 3)
            RotateVector2D(&v, GameRandom.NextFloat(-10.0f * kDegree, 10.0f * kDegree));
        const float a = PlayDirectionAngle(v.y, v.x);
        const float tenDegrees = 10.0f * kDegree;
        // Level means within 10 degrees of straight right or left. Right needs two tests because
        // the angle wraps there: both 5 and 355 degrees count.
        const bool level = a < tenDegrees || a > kPlayTwoPi - tenDegrees || std::fabs(a - kPlayPi) < tenDegrees;
        if (level)
        {
            const uint32_t now = Clock_GetTickCount();
            // 0 stands for not level, so the time is noted only at the first of a run of level
            // bounces.
            if (m_HorizontalSince == 0)
                m_HorizontalSince = now;
            const bool low = sprite->m_Position.y > 466.0f;
            // Low on the field the ball gets more time and a smaller turn, 8000 ticks and 2
            // degrees, against 2000 ticks and 8 degrees higher up. The start time is kept after a
            // turn, so further level bounces turn it again until it is steep enough.
            const int32_t wait = low ? 8000 : 2000;
            const float step = low ? 0.0349066f : 0.1396263f;
            if (Clock_TickDifference(now, m_HorizontalSince) > wait)
            {
                // Further the way it leans: up when moving up, else down.
                const bool movingUp = v.y < 0.0f;
                const bool movingRight = v.x > 0.0f;
                // Moving up and right, a negative angle lifts the direction; moving down and left,
                // the same sign lowers it. The other two cases need the positive angle.
                RotateVector2D(&v, movingUp == movingRight ? -step : step);
            }
        }
        else
            m_HorizontalSince = 0;
    }
    if (!m_IsExtraBall && sprite)
    {
        CPlayfield* field = GetPlayfield();
        const float stepUp = BallSpeedStepForDifficulty(field ? field->GetDifficulty() : kNormalDifficulty);
        Vector2D& v = sprite->m_Velocity;
        // Ship bounces gain speed too; extra balls do not.
        SetLength(&v, Speed(v) + stepUp);
    }
}

float CBallAI::GetShipBounceAngle(CSprite* shipSprite)
{
    CPlayerShipAI* ship = shipSprite ? dynamic_cast<CPlayerShipAI*>(shipSprite->m_AI) : nullptr;
    const float centre = ship ? ship->GetShieldCentreX(shipSprite) : (shipSprite ? shipSprite->m_Position.x : 0.0f);
    // 0 is straight up and positive leans right: 31 pixels right of the centre gives about 0.393,
    // or 22.5 degrees.
    return (m_Sprite->m_Position.x - centre) * kShipBouncePerPixel;
}

float CBallAI::ServeFromShip(CSprite* shipSprite)
{
    const float angle = GetShipBounceAngle(shipSprite);
    // Built from the remembered speed, since a ball waiting to be served may have no velocity to
    // turn.
    Vector2D v{0.0f, -m_Speed};
    RotateVector2D(&v, angle);
    m_Sprite->m_Velocity = v;
    m_SpinRateB = v.x * -kSpinPerVelocity;
    m_SpinRateA = RandomSpin();
    return angle;
}

void CBallAI::ResetSpin()
{
    m_SpinPhaseA = 0.5f;
    m_SpinRateA = 0.7f / 60.0f;
    m_SpinPhaseB = 0.5f;
    m_SpinRateB = 0.4f / 60.0f;
}

void CBallAI::HitShip(CSprite* ballSprite, CSprite* shipSprite)
{
    CPlayfield* field = GetPlayfield();
    // An extra ball that reaches the ship becomes a regular one: a new ball takes over its place
    // and direction, and the old sprite dies.
    if (m_IsExtraBall)
    {
        auto* sprite = new CLayeredSprite();
        sprite->m_IntPosition = ballSprite->m_IntPosition;
        sprite->m_Position = ballSprite->m_Position;
        Vector2D v = ballSprite->m_Velocity;
        // The new ball matches the speed of the first ball in play, unless there is none or that
        // ball is practically at rest.
        CBallAI* first = field ? GetBallOfSprite(field->GetList(kListBalls)->GetHead()) : nullptr;
        if (first && first->m_Speed > 0.1f)
            SetLength(&v, first->m_Speed);
        sprite->m_Velocity = v;
        (new CBallAI())->AttachToSprite(sprite, nullptr, false);
        // The list takes the sprite; without a playfield nothing would hold it, so it is deleted.
        if (field)
            field->GetList(kListBalls)->Append(sprite);
        else
            delete sprite;
        ballSprite->m_Flags |= CSprite::SPRITE_DEAD;
        return;
    }
    Vector2D& v = ballSprite->m_Velocity;
    // A ball already moving up has been bounced, so a second contact in a row changes nothing.
    if (v.y <= 0.0f)
        return;
    CPlayerShipAI* ship = shipSprite ? dynamic_cast<CPlayerShipAI*>(shipSprite->m_AI) : nullptr;
    // Too low to be saved: the ball is thrown aside and keeps falling, down right at 45 degrees or
    // down left at 135, at an unchanged speed. A speed of 5 becomes about 3.54 each way.
    if (ballSprite->m_Position.y > 546.0f)
    {
        const float centre = ship ? ship->GetShieldCentreX(shipSprite) : shipSprite->m_Position.x;
        const float s = Speed(v);
        const float a = (ballSprite->m_Position.x - centre > 0.0f) ? 45.0f * kDegree : 135.0f * kDegree;
        v.x = s * std::cos(a);
        v.y = s * std::sin(a);
    }
    else
    {
        const float angle = GetShipBounceAngle(shipSprite);
        // The way the ball came in does not matter: the new direction depends only on where it met
        // the shield.
        v = {0.0f, -m_Speed};
        RotateVector2D(&v, angle);
        m_SpinRateB = v.x * -kSpinPerVelocity;
        m_SpinRateA = RandomSpin();
        ballSprite->SetPosition(*ballSprite->GetPreviousPosition());
        // The bounce angle is measured from straight up, the sparks' angle from the right, hence
        // the quarter turn.
        SparksAt(ballSprite, "Ball Hit Ship", "Ball Hit Ship Small", angle - kPlayPi / 2.0f);
        AdjustAfterBounce(false);
        if (ship)
            ship->PushShield(shipSprite, this);
    }
    PlayBounce();
}

void CBallAI::HitBrick(CSprite* ballSprite, CSprite* brickSprite, bool passThrough, const Vector2D& normal)
{
    // Passing through skips only the bounce; the brick still takes its hit below.
    if (!passThrough)
    {
        m_SpinRateB = ballSprite->m_Velocity.x * kSpinPerVelocity;
        m_SpinRateA = RandomSpin();
        AdjustAfterBounce(true);
    }
    // Extra balls bounce off bricks but do nothing to them.
    if (m_IsExtraBall)
        return;
    PlayBrick* brick = PlayBrick_OfSprite(brickSprite);
    if (!brick)
        return;
    bool fire = false;
    bool rail = false;
    CBallPlugIn* acid = nullptr;
    for (CBallPlugIn* plugIn : m_PlugIns)
    {
        fire = fire || plugIn->ExplodesBricks();
        rail = rail || plugIn->DestroysBricks();
        // For fire and rail one plug-in is enough; for acid the last one found does the
        // dissolving.
        if (plugIn->DissolvesBricks())
            acid = plugIn;
    }
    // A brick the acid may dissolve is dissolved instead of hit; one the
    // acid contact destroyed is not hit either.
    bool dissolved = false;
    bool hit = true;
    if (acid)
    {
        BrickAcidContact contact{ballSprite, false};
        brick->OnAcidContact(&contact);
        // Tested before the refusal, because the contact itself may have destroyed the brick. A
        // refusal by a brick that still stands leaves hit true, so it is treated as if there were
        // no acid.
        if (brick->IsDestroyed())
            hit = false;
        else if (!contact.refuse)
        {
            acid->DissolveBrick(brick);
            dissolved = true;
            hit = false;
        }
    }
    if (hit)
    {
        if (rail)
            brick->Destroy({this, false});
        if (fire)
            brick->Explode(m_IsSmall ? 0.75f : 1.1f, 0.0f);
        else
            brick->OnHit(this, normal);
    }
    // Sparks are for a brick that withstood the hit. A dissolved brick is tracked separately,
    // since it need not count as destroyed yet and the plug-ins must still hear of it.
    if (!brick->IsDestroyed() && !dissolved)
        SparksAt(ballSprite, "Ball Hit Brick", "Ball Hit Brick Small", PlayDirectionAngle(normal.y, normal.x));
    else
        for (CBallPlugIn* plugIn : m_PlugIns)
            plugIn->OnBrickDestroyed(brick);
}

void CBallAI::ChangeSpeedOverTime(float factor, int32_t updates)
{
    m_SpeedChangeTotal = updates;
    m_SpeedChangeLeft = updates;
    m_SpeedChangeFactor = factor;
    // The full change applies at once and Update then fades it out. m_Speed stays as the speed to
    // return to. With 0 updates nothing fades, and the next Update takes the changed speed as the
    // ball's own.
    if (m_Sprite)
        SetLength(&m_Sprite->m_Velocity, factor * m_Speed);
}

void CBallAI::SetSpeedChangeEffect(uint32_t generator, int32_t updates)
{
    m_EffectGenerator = generator;
    m_EffectFramesLeft = updates;
}

void CBallAI::MultiplySpeed(float factor)
{
    // The limit is tested before multiplying, so one call may go past it: 24 times 1.5 gives 36,
    // and only the next call is turned away.
    if (m_Speed >= 25.0f)
        return;
    m_Sprite->m_Velocity.x *= factor;
    m_Sprite->m_Velocity.y *= factor;
    // Scaled together with the velocity, so a timed change still running returns to the new speed.
    m_Speed *= factor;
    if (CPlayfield* field = GetPlayfield())
        field->ReportBallSpeed(m_Speed * 60.0f);
}

void CBallAI::Split(uint32_t count, uint32_t generator, int32_t updates)
{
    CPlayfield* field = GetPlayfield();
    if (!field || !m_Sprite)
        return;
    CSpriteList* balls = field->GetList(kListBalls);
    // Tested once for the whole split, so the new balls together may exceed the limit.
    if (balls->Count() >= kMaxBallsForSplit || field->IsRoundComplete())
        return;
    Vector2D v = m_Sprite->m_Velocity;
    // Without a direction the new balls would all stand still, so they fan out from straight up
    // instead; this ball's own velocity is not changed.
    if (Speed(v) < 0.1f)
        v = {0.0f, -kServeSpeed};
    // Starts at 1 because this ball is one of the count: 3 adds two balls, turned by 120 and 240
    // degrees.
    for (uint32_t i = 1; i < count; ++i)
    {
        auto* sprite = new CLayeredSprite();
        sprite->m_IntPosition = m_Sprite->m_IntPosition;
        sprite->m_Position = m_Sprite->m_Position;
        // The previous position must match the new one, as wall bounces put the ball back there.
        sprite->ResetPreviousPosition();
        Vector2D turned = v;
        RotateVector2D(&turned, float(i) * kPlayTwoPi / float(count));
        sprite->m_Velocity = turned;
        auto* ball = new CBallAI();
        ball->AttachToSprite(sprite, &m_PlugIns, m_IsSmall);
        if (updates != 0)
            ball->SetSpeedChangeEffect(generator, updates);
        balls->Append(sprite);
    }
    if (updates != 0)
        SetSpeedChangeEffect(generator, updates);
}

void CBallAI::BumpedBy(CSprite* other)
{
    Vector2D& v = m_Sprite->m_Velocity;
    const float before = Speed(v);
    v.x += 0.6f * other->m_Velocity.x;
    v.y += 0.6f * other->m_Velocity.y;
    // Restoring the length makes the bump change only the direction. A ball at (0, 5) bumped by
    // (5, 0) becomes (3, 5), then about (2.57, 4.29), again of length 5.
    SetLength(&v, before);
    SparksAt(m_Sprite, "Ball Hit Wall", "Ball Hit Wall Small", PlayDirectionAngle(v.y, v.x));
}
