/*
 * Starts the dissolve of a brick hit by the acid ball. The hit arrives as a PlayBrick, is resolved
 * to its CBrickBase, and ends as a CBrickPlugAcid added to that brick, which carries the effect
 * from then on. The ball's own look and trails come from the base class.
 */
#include "game/powerups/CBallPlugInAcidBall.h"

#include <algorithm>
#include <cmath>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickPlugAcid.h"
#include "game/play/CLayeredSprite.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

IMPLEMENT_CLASS(CBallPlugInAcidBall, CBallPlugInType1, 0.0f, &CBallPlugInAcidBall::RegisterProperties);

namespace
{

// Rounded to nearest, ties to even; what is not a number or far off the
// playfield is held where it converts.
int32_t RoundedOffset(float value)
{
    // This test has to come first, because clamping leaves a NaN as it is and converting one to an
    // integer gives no dependable value.
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::lrintf(std::clamp(value, -1.0e6f, 1.0e6f)));
}
} // namespace

void CBallPlugInAcidBall::RegisterProperties(CClassInfo& info)
{
    using T = CBallPlugInAcidBall;
    info.AddProperty(new CListItemProperty("Dissolve Effect Mask", Member(&T::m_DissolveEffectMask), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Dissolve Effect Overlay", Member(&T::m_DissolveEffectOverlay),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Dissolve Sound", Member(&T::m_DissolveSound), &GetSoundList(), kEditable,
                                           nullptr, {}, true));
}

CBallPlugInAcidBall::CBallPlugInAcidBall()
{
    ConstructOwnPropertyValues();
}

CBallPlugInAcidBall::~CBallPlugInAcidBall()
{
    DestructOwnPropertyValues();
}

void CBallPlugInAcidBall::DissolveBrick(PlayBrick* brick)
{
    // A lookup that finds no brick may pass null on, since Dissolve tests for it.
    Dissolve(GetBrickOf(brick));
}

void CBallPlugInAcidBall::Dissolve(CBrickBase* brick)
{
    // The null tests come before IsDissolving, which takes the brick by reference. Leaving here
    // also keeps a second hit from repeating the sound or stacking another acid plug-in.
    if (!brick || !brick->m_Sprite || CBrickPlugAcid::IsDissolving(*brick))
        return;
    PlaySoundById(m_DissolveSound);
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    if (CLayeredSprite* ball = GetBallSprite())
    {
        // The offset is the ball's place relative to the brick: a ball at x 103.5 over a brick at
        // 100 gives 3.5, rounded to 4. Without a ball sprite both offsets stay 0, the brick's own
        // position.
        offsetX = RoundedOffset(ball->m_Position.x - brick->m_Sprite->m_Position.x);
        offsetY = RoundedOffset(ball->m_Position.y - brick->m_Sprite->m_Position.y);
    }
    brick->m_PlugIns.AddPlugIn(new CBrickPlugAcid(m_DissolveEffectMask, m_DissolveEffectOverlay, offsetX, offsetY));
}
