/*
 * Dresses a ball in its skin and leaves particle trails behind it. The size flag on the ball
 * chooses between the normal and small sequence and generator, read afresh on each call, so
 * nothing about the size is stored here. Subclasses inherit the look and trails and, through the
 * family test, also exclude one another.
 */
#include "game/powerups/CBallPlugInType1.h"

#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/PlayAngles.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

IMPLEMENT_CLASS(CBallPlugInType1, CBallPlugIn, 0.0f, &CBallPlugInType1::RegisterProperties);

namespace
{
constexpr const char* kSmallBall = "Small Ball";

// A trail burst of the generator at the ball, unless the item is none.
void Trail(CPlayfield* field, CSprite* sprite, uint32_t generatorIndex, float radius, float angle)
{
    // Item 0 means no trail and must be caught before the lookup. A lookup that finds no generator
    // is passed over as well, and the radius loses its fraction, so 7.9 becomes 7.
    if (generatorIndex == 0)
        return;
    if (CParticleGeneratorInfo* generator = GetParticleGeneratorAt(generatorIndex))
        field->SpawnSparksFromSprite(sprite, int32_t(radius), false, angle, generator);
}
} // namespace

void CBallPlugInType1::RegisterProperties(CClassInfo& info)
{
    using T = CBallPlugInType1;
    info.AddProperty(new CListItemProperty("Bounce Sound", Member(&T::m_BounceSound), &GetSoundList(), kEditable,
                                           nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Small Bounce Sound", Member(&T::m_SmallBounceSound), &GetSoundList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Overlay Sequence", Member(&T::m_OverlaySequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Primary Sequence", Member(&T::m_PrimarySequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Small Primary Sequence", Member(&T::m_SmallPrimarySequence),
                                           &GetSequenceList(), kEditable, kSmallBall, {}, true));
    info.AddProperty(new CListItemProperty("Particle Generator", Member(&T::m_ParticleGenerator),
                                           &GetParticleGeneratorList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Additional Particle Generator", Member(&T::m_AdditionalParticleGenerator),
                                           &GetParticleGeneratorList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Small Particle Generator", Member(&T::m_SmallParticleGenerator),
                                           &GetParticleGeneratorList(), kEditable, nullptr, {}, true));
}

CBallPlugInType1::CBallPlugInType1()
{
    // Set after the property values are constructed, so that step cannot overwrite it.
    ConstructOwnPropertyValues();
    // The default small look is the plain small ball, made in memory too.
    m_SmallPrimarySequence = GetSequenceList().Find(kSmallBall, 0);
}

CBallPlugInType1::~CBallPlugInType1()
{
    DestructOwnPropertyValues();
}

bool CBallPlugInType1::CanCoexistWith(CBallPlugIn* other)
{
    // IsKindOf also matches derived classes, so an acid ball and a laser ball exclude each other
    // just as two plain skins do. A null or a plug-in outside the family may stay.
    return !(other && other->IsKindOf(CBallPlugInType1::SGetClassInfo()));
}

void CBallPlugInType1::ApplyLook()
{
    CLayeredSprite* sprite = GetBallSprite();
    // A sprite without layers has no layer 0 to change, so it is left alone.
    if (!sprite || sprite->GetLayerCount() == 0)
        return;
    FrameCursor& cursor = sprite->GetLayer(0)->cursor;
    // Starting from phase 0 keeps a position reached in the old sequence from carrying over into
    // the new one.
    cursor.SetPhase(0.0f);
    cursor.SetSequence(GetSequenceList().GetAt(m_Ball->m_IsSmall ? m_SmallPrimarySequence : m_PrimarySequence));
}

void CBallPlugInType1::OnBallUpdate()
{
    CLayeredSprite* sprite = GetBallSprite();
    CPlayfield* field = GetPlayfield();
    // The sprite is tested before m_Ball is read, so a plug-in without a ball sprite stops there.
    // When the round is over the trails end, though the skin itself stays on.
    if (!sprite || !field || m_Ball->m_RoundOver)
        return;
    // Half a turn is added so the particles stream out behind the ball, and the result is brought
    // back below a full turn: a flight angle of 3/2 pi becomes 5/2 pi and then 1/2 pi.
    float angle = PlayDirectionAngle(sprite->m_Velocity.y, sprite->m_Velocity.x) + kPlayPi;
    if (angle >= kPlayTwoPi)
        angle -= kPlayTwoPi;
    const float radius = m_Ball->GetEffectRadius();
    Trail(field, sprite, m_Ball->m_IsSmall ? m_SmallParticleGenerator : m_ParticleGenerator, radius, angle);
    // The additional generator has no small variant and runs for both sizes, on top of the one
    // chosen above.
    Trail(field, sprite, m_AdditionalParticleGenerator, radius, angle);
}

void CBallPlugInType1::DrawOverlay(CFrameInterface* target)
{
    if (m_OverlaySequence != 0)
        DrawSequenceOnBall(target, m_OverlaySequence);
}
