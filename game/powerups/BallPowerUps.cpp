/*
 * Runs the power-ups that change the balls in play. Each Activate collects the power-up first,
 * whatever happens afterwards, and then hands a small action to PowerUps_ForEachBall; the split
 * works on the head of the ball list instead. The size changes and the plug-in gift stop after
 * collection once the round is complete, while the two speed changes and the split make no such
 * test. Tunable values are registered as properties, so the numbers used in Activate are those
 * held by the power-up object.
 */
#include "game/powerups/BallPowerUps.h"

#include "game/play/CUILayout.h"
#include "game/play/GameMessages.h"
#include "game/play/BallPlugIn.h"
#include "game/powerups/PowerUpTargets.h"
#include "objects/CFloatProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/SoundList.h"

namespace
{

// The ball-speed read-out shows the change.
void FlashSpeedAndMultiply(float factor)
{
    // Fast and Slow share this path and differ only in the factor: a ball at speed 10 goes to 13.5
    // with 1.35 and to 7.4 with 0.74. The flash is triggered once per power-up, not once per ball.
    GetScoreBoardFlash(ScoreBoardValue::Speed).Trigger();
    PowerUps_ForEachBall([factor](CBallAI& ball) { ball.MultiplySpeed(factor); });
}
} // namespace

IMPLEMENT_CLASS(CPowerUpSmallBall, CPowerUpBase, 0.0f, nullptr);
IMPLEMENT_CLASS(CPowerUpNormalBall, CPowerUpBase, 0.0f, nullptr);
IMPLEMENT_CLASS(CPowerUpSplitBall, CPowerUpBase, 0.0f, &CPowerUpSplitBall::RegisterProperties);
IMPLEMENT_CLASS(CPowerUpFast, CPowerUpBase, 0.0f, &CPowerUpFast::RegisterProperties);
IMPLEMENT_CLASS(CPowerUpSlow, CPowerUpBase, 0.0f, &CPowerUpSlow::RegisterProperties);
IMPLEMENT_CLASS(CPowerUpAddPlugInToBall, CPowerUpBase, 0.0f, &CPowerUpAddPlugInToBall::RegisterProperties);

// Every class needs its own pair of calls. The constructor body runs after the member initialisers
// in the header, and the destructor body runs while the members still exist, so property handling
// finds live fields both times.
#define POWER_UP_CONSTRUCTION(CName)                                                                                   \
    CName::CName()                                                                                                     \
    {                                                                                                                  \
        ConstructOwnPropertyValues();                                                                                  \
    }                                                                                                                  \
    CName::~CName()                                                                                                    \
    {                                                                                                                  \
        DestructOwnPropertyValues();                                                                                   \
    }

POWER_UP_CONSTRUCTION(CPowerUpSmallBall)
POWER_UP_CONSTRUCTION(CPowerUpNormalBall)
POWER_UP_CONSTRUCTION(CPowerUpSplitBall)
POWER_UP_CONSTRUCTION(CPowerUpFast)
POWER_UP_CONSTRUCTION(CPowerUpSlow)
POWER_UP_CONSTRUCTION(CPowerUpAddPlugInToBall)

void CPowerUpSmallBall::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    if (!PowerUps_RoundIsComplete())
        PowerUps_ForEachBall([](CBallAI& ball) { ball.MakeSmall(); });
}

void CPowerUpNormalBall::Activate(const PowerUpActivation& activation)
{
    // Collection comes before the round test, so a power-up caught after the last brick is still
    // collected and only its effect on the balls is dropped.
    Collect(activation, kActivationSound);
    if (PowerUps_RoundIsComplete())
        return;
    PowerUps_ForEachBall([](CBallAI& ball) {
        // The message must go out before MakeNormal, which takes the plug-ins off; in the other
        // order there would be nobody left to hear it.
        ball.NotifyPlugIns(GameMessage::kBallOutOfPlay);
        ball.MakeNormal();
    });
}

void CPowerUpSplitBall::RegisterProperties(CClassInfo& info)
{
    // The default repeats the member initialiser in the header, so keep the two in step. The lower
    // bound is 2 because a split into one ball would change nothing.
    info.AddProperty(new CUIntProperty("New Ball Count", "Balls", Member(&CPowerUpSplitBall::m_NewBallCount), kEditable,
                                       3, {}, 2, 9999));
}

void CPowerUpSplitBall::Activate(const PowerUpActivation& activation)
{
    CPlayfield* field = GetPlayfield();
    // Only the head of the list is split, however many balls are in play. A missing playfield and
    // an empty list both end up as null here and take the same way out.
    CSprite* first = field ? field->GetList(kListBalls)->GetHead() : nullptr;
    if (!first)
    {
        Collect(activation, kScoreSound);
        return;
    }
    Collect(activation, kActivationSound);
    PlaySoundByName("Multiply 8.wav");
    // A sprite that yields no CBallAI is left alone, though the collection and the sound have
    // already happened by then.
    if (CBallAI* ball = GetBallOfSprite(first))
        ball->Split(m_NewBallCount, 0, 0);
}

void CPowerUpFast::RegisterProperties(CClassInfo& info)
{
    // The unit shown is "%", but the value is used as a plain factor: 1.35 means 35 percent
    // faster. The lower bound of 1.0 keeps this power-up from slowing a ball.
    info.AddProperty(new CFloatProperty("New Speed", "%", Member(&CPowerUpFast::m_NewSpeed), kEditable, 1.35f, {}, 1.0f,
                                        3.0f, 0.01f));
}

void CPowerUpFast::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    FlashSpeedAndMultiply(m_NewSpeed);
}

void CPowerUpSlow::RegisterProperties(CClassInfo& info)
{
    // The mirror of the fast range: the upper bound of 1.0 keeps it from speeding a ball up, and
    // the lower bound of 0.1 keeps the factor above zero, which would stop the ball dead.
    info.AddProperty(new CFloatProperty("New Speed", "%", Member(&CPowerUpSlow::m_NewSpeed), kEditable, 0.74f, {}, 0.1f,
                                        1.0f, 0.01f));
}

void CPowerUpSlow::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    FlashSpeedAndMultiply(m_NewSpeed);
}

void CPowerUpAddPlugInToBall::RegisterProperties(CClassInfo& info)
{
    auto* plugIn = new CObjectProperty("Plug-In to add to balls", Member(&CPowerUpAddPlugInToBall::m_PlugIn),
                                       CBallPlugIn::SGetClassInfo(), kEditable, nullptr, {});
    // None is a legal choice, which is why Activate tests m_PlugIn before using it.
    plugIn->SetAllowNone(true);
    info.AddProperty(plugIn);
}

void CPowerUpAddPlugInToBall::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    if (!m_PlugIn || PowerUps_RoundIsComplete())
        return;
    // Counted once per activation, outside the loop, so three balls in play still count as one
    // special ball.
    PowerUps_CountSpecialBall();
    // Each ball gets a clone of its own, so state kept in one ball's plug-in does not touch
    // another's, and m_PlugIn stays here as the pattern. The static_cast is unchecked and relies
    // on the property being limited to CBallPlugIn.
    PowerUps_ForEachBall([this](CBallAI& ball) {
        if (CObject* clone = m_PlugIn->Clone(0, 0))
            ball.AddPlugIn(static_cast<CBallPlugIn*>(clone));
    });
}
