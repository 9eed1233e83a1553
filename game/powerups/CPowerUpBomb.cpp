/*
 * Runs a falling bomb from its drop to one of two ends. Attaching it to a sprite starts its own
 * copy of the falling sound and resets the update count; each update then advances that count. A
 * ball contact marks the sprite dead and pays points, while a catch blows up the ship and switches
 * it off. The sound copy belongs to the bomb and is given up on re-attachment or destruction.
 */
#include "game/powerups/CPowerUpBomb.h"

#include "game/play/CLayeredSprite.h"
#include "game/play/CMegOVision.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CPlayerShipAI.h"
#include "game/powerups/PowerUpTargets.h"
#include "images/SequenceList.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "sound/CSound.h"
#include "sound/SoundList.h"

namespace
{
constexpr uint32_t kDiscShape = 1;
} // namespace

IMPLEMENT_CLASS(CPowerUpBomb, CPowerUpBase, 0.0f, &CPowerUpBomb::RegisterProperties);

void CPowerUpBomb::RegisterProperties(CClassInfo& info)
{
    using B = CPowerUpBomb;
    info.AddProperty(new CListItemProperty("Dropped Sound", Member(&B::m_DroppedSound), &GetSoundList(), kEditable,
                                           nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Destroyed By Ball Particle Gen", Member(&B::m_DestroyedByBallParticleGen),
                                           &GetParticleGeneratorList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Destroyed By Ball Sound", Member(&B::m_DestroyedByBallSound),
                                           &GetSoundList(), kEditable, nullptr, {}, true));
    info.AddProperty(
        new CIntProperty("Destroyed By Ball score", Member(&B::m_DestroyedByBallScore), kEditable, 1000, {}, 0, 0));
    info.AddProperty(
        new CStringProperty("Destroyed By Ball String", Member(&B::m_DestroyedByBallString), kEditable, "", {}));
    info.AddProperty(new CListItemProperty("Ship Explode Particle Gen", Member(&B::m_ShipExplodeParticleGen),
                                           &GetParticleGeneratorList(), kEditable, nullptr, {}, true));
    info.AddProperty(new CListItemProperty("Ship Explode Sequence", Member(&B::m_ShipExplodeSequence),
                                           &GetSequenceList(), kEditable, nullptr, {}, true));
}

CPowerUpBomb::CPowerUpBomb()
{
    ConstructOwnPropertyValues();
}

CPowerUpBomb::~CPowerUpBomb()
{
    // The destructor is the last chance to stop the sound, which would otherwise play on with no
    // owner to release it.
    ReleaseDroppedSound();
    DestructOwnPropertyValues();
}

void CPowerUpBomb::ReleaseDroppedSound()
{
    // Having no copy is normal, and because the pointer is cleared at the end, a second call does
    // nothing. The copy is stopped before it is deleted, and its list item is told before the
    // pointer goes.
    if (!m_DroppedSoundCopy)
        return;
    m_DroppedSoundCopy->Stop();
    GetSoundList().ReleaseCopy(m_DroppedSoundCopyIndex);
    Sound_UnloadAndDelete(m_DroppedSoundCopy);
    m_DroppedSoundCopy = nullptr;
}

void CPowerUpBomb::AttachToSprite(CLayeredSprite* sprite)
{
    CPowerUpBase::AttachToSprite(sprite);
    // Any copy from an earlier attachment must go first, or its pointer would be overwritten and
    // the sound lost. The index is remembered separately because m_DroppedSound may be edited
    // later, while the release has to name the item the copy was made from.
    ReleaseDroppedSound();
    m_DroppedSoundCopyIndex = m_DroppedSound;
    m_DroppedSoundCopy = GetSoundList().CreateCopy(m_DroppedSound);
    if (m_DroppedSoundCopy)
        m_DroppedSoundCopy->Play(0);
    m_UpdatesFalling = 0;
}

void CPowerUpBomb::Update(CSprite* sprite, uint32_t argument)
{
    CPowerUpBase::Update(sprite, argument);
    // OnBallContact compares this count with kHarmlessUpdates: at 12 a contact still does nothing,
    // and from 13 on it destroys the bomb.
    ++m_UpdatesFalling;
}

void CPowerUpBomb::OnBallContact(CSprite*)
{
    // A bomb already collected or destroyed in this update stays so.
    if (m_UpdatesFalling <= kHarmlessUpdates || !m_Sprite || (m_Sprite->m_Flags & CSprite::SPRITE_DEAD))
        return;
    // Marked dead before anything else, so a second ball touching it in the same update is turned
    // away by the test above and the score is paid once.
    m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
    GetMegOVision()->ShowMessage(m_DestroyedByBallString.localized.CStr(), CMegOVision::kMainText, 4.0f, false);
    // Only the score and the sparks need a playfield; the message and the sound come without one.
    CPlayfield* field = GetPlayfield();
    if (field)
        field->AddScore(m_DestroyedByBallScore);
    PlaySoundById(m_DestroyedByBallSound);
    if (field)
        field->SpawnSparks(&m_Sprite->m_Position, kDiscShape, 10.0f, 40.0f, 0.0f,
                           GetParticleGeneratorAt(m_DestroyedByBallParticleGen), nullptr, nullptr);
}

void CPowerUpBomb::OnCollected(CSprite* ship)
{
    CPowerUpBase::OnCollected(ship);
    CPlayfield* field = GetPlayfield();
    if (!ship || !field)
        return;
    // The effects are placed while the ship is still active and use its current position. If no
    // sequence is found the explosion is skipped, but the ship is switched off all the same.
    field->SpawnSparks(&ship->m_Position, kDiscShape, 50.0f, 90.0f, 0.0f,
                       GetParticleGeneratorAt(m_ShipExplodeParticleGen), nullptr, nullptr);
    if (CSequence* explosion = GetSequenceList().GetAtOrFirst(m_ShipExplodeSequence))
        field->SpawnEffectAtSprite(ship, explosion);
    ship->SetActive(false);
    // The cast gives null for a sprite with another kind of AI, or none, and then there is no held
    // ball to let go.
    if (auto* shipAI = dynamic_cast<CPlayerShipAI*>(ship->m_AI))
        shipAI->ReleaseBall(ship);
}
