#pragma once
// A harmful power-up: it whistles as it falls; a ball that meets it after
// its first 12 updates destroys it for points, and the ship that catches
// it explodes, switched off until the next serve, its held ball launched.
#include <cstdint>

#include "game/play/CPowerUpBase.h"

class CSound;

class CPowerUpBomb : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpBomb)
public:
    // A ball meeting the bomb in these first updates passes it by.
    static constexpr uint32_t kHarmlessUpdates = 12;

    CPowerUpBomb();
    // Stops and releases the falling sound.
    ~CPowerUpBomb() override;

    void AttachToSprite(CLayeredSprite* sprite) override;
    void Update(CSprite* sprite, uint32_t argument) override;
    void OnBallContact(CSprite* ball) override;
    void OnCollected(CSprite* ship) override;

    uint32_t m_DroppedSound = 0;
    uint32_t m_DestroyedByBallParticleGen = 0;
    uint32_t m_DestroyedByBallSound = 0;
    int32_t m_DestroyedByBallScore = 1000;
    LocalizedStringPair m_DestroyedByBallString;
    uint32_t m_ShipExplodeParticleGen = 0;
    uint32_t m_ShipExplodeSequence = 0;
    uint32_t m_UpdatesFalling = 0;
    CSound* GetDroppedSoundCopy() const { return m_DroppedSoundCopy; }

private:
    static void RegisterProperties(CClassInfo& info);
    void ReleaseDroppedSound();

    CSound* m_DroppedSoundCopy = nullptr; // owned, playing while the bomb falls
    uint32_t m_DroppedSoundCopyIndex = 0; // the item the copy counts against
};
