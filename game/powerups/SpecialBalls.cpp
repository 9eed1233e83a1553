/*
 * Registers the three special balls and holds the parts of their behaviour that need code. The
 * rail ball answers collisions so that the ball runs through breakable bricks. The bomb ball draws
 * an overlay that shows its charge, and Detonate spends that charge on the bricks around the ball;
 * the same flag drives both, and picking up the power-up again sets it.
 */
#include "game/powerups/SpecialBalls.h"

#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

IMPLEMENT_CLASS(CBallPlugInFireBall, CBallPlugInType1, 0.0f, nullptr);
IMPLEMENT_CLASS(CBallPlugInRailBall, CBallPlugInType1, 0.0f, nullptr);
IMPLEMENT_CLASS(CBallPlugInBombBall, CBallPlugIn, 0.0f, &CBallPlugInBombBall::RegisterProperties);

CBallPlugInFireBall::CBallPlugInFireBall()
{
    ConstructOwnPropertyValues();
}

CBallPlugInFireBall::~CBallPlugInFireBall()
{
    DestructOwnPropertyValues();
}

CBallPlugInRailBall::CBallPlugInRailBall()
{
    ConstructOwnPropertyValues();
}

CBallPlugInRailBall::~CBallPlugInRailBall()
{
    DestructOwnPropertyValues();
}

bool CBallPlugInRailBall::OnCollision(CSprite* other, const SweepMove*)
{
    // True lets the ball through. A sprite that is not a brick gives false, so walls and the like
    // still stop it as usual.
    CBrickBase* brick = GetBrickOfSprite(other);
    return brick && !brick->IsIndestructible();
}

void CBallPlugInBombBall::RegisterProperties(CClassInfo& info)
{
    using T = CBallPlugInBombBall;
    info.AddProperty(new CListItemProperty("Idle Overlay Sequence", Member(&T::m_IdleOverlaySequence),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Charged Overlay Sequence", Member(&T::m_ChargedOverlaySequence),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Detonate Sequence", Member(&T::m_DetonateSequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Detonate Sound", Member(&T::m_DetonateSound), &GetSoundList(), kEditable,
                                           nullptr, {}, true));
    info.AddProperty(new CFloatProperty("Radius Of Explosion X", Member(&T::m_RadiusOfExplosionX), kEditable, 100.0f,
                                        {}, 0.0f, 0.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Radius Of Explosion Y", Member(&T::m_RadiusOfExplosionY), kEditable, 100.0f,
                                        {}, 0.0f, 0.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Explosion Delay", "Seconds", Member(&T::m_ExplosionDelay), kEditable, 0.1f, {},
                                        0.0f, 0.0f, 0.1f));
}

CBallPlugInBombBall::CBallPlugInBombBall()
{
    // The charge is not a registered property; it starts as true from its member default, so a new
    // bomb ball can detonate at once.
    ConstructOwnPropertyValues();
}

CBallPlugInBombBall::~CBallPlugInBombBall()
{
    DestructOwnPropertyValues();
}

void CBallPlugInBombBall::DrawOverlay(CFrameInterface* target)
{
    DrawSequenceOnBall(target, m_Charged ? m_ChargedOverlaySequence : m_IdleOverlaySequence);
}

bool CBallPlugInBombBall::Detonate()
{
    // Tested before the sound, so an uncharged bomb stays silent too.
    if (!m_Charged)
        return false;
    PlaySoundById(m_DetonateSound);
    CLayeredSprite* sprite = GetBallSprite();
    CPlayfield* field = GetPlayfield();
    // The effect needs both the playfield and the sprite, the blast only the sprite. The charge is
    // spent and true returned even if neither is there.
    if (field && sprite)
        field->SpawnEffectAtSprite(sprite, GetSequenceList().GetAt(m_DetonateSequence));
    if (sprite)
        ExplodeBricksInEllipse(sprite, m_RadiusOfExplosionX, m_RadiusOfExplosionY, m_ExplosionDelay);
    m_Charged = false;
    return true;
}
