#pragma once
// The play world with a display ship to mount guns on and the images and
// sounds the guns and shots name.
#include "tests/game/play/PlayWorld.h"

#include <vector>

#include "game/powerups/ShipAccessory.h"
#include "game/powerups/ShotAI.h"
#include "game/powerups/ShotStingerMissile.h"

class GunWorldTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        AddSequence("Laser", 2, 8);
        AddSequence("Missile", 4, 4, 8);
        AddSequence("Gun", 6, 6, 4);
        AddGenerator("Exhaust");
        ship_ = AddShip(nullptr);
        shipSprite_ = static_cast<CLayeredSprite*>(field_->GetList(kListShip)->GetHead());
    }

    static bool IsDead(const CSprite* sprite) { return (sprite->m_Flags & CSprite::SPRITE_DEAD) != 0; }
    static uint32_t SequenceIndex(const char* name) { return GetSequenceList().Find(name, 0); }
    static uint32_t SoundIndex(const char* name)
    {
        return GetSoundList().FindWithExtensionFallback(name, VirtualArrayBase::kNoIndex);
    }

    // Mounted as the power-ups mount a gun: the ship takes it, then it attaches.
    template <class Gun>
    Gun* Mount(Gun* gun)
    {
        ship_->SetAccessory(gun);
        gun->AttachToShip(shipSprite_);
        return gun;
    }

    // The ship's update with Shoot reported: it fires before it updates.
    void ShipStep(CShipAccessory* gun)
    {
        gun->Fire();
        gun->Update(0.5f);
    }

    std::vector<CSprite*> Shots() const
    {
        std::vector<CSprite*> shots;
        for (CSprite* s = field_->GetList(kListShots)->GetHead(); s; s = s->m_Next)
            shots.push_back(s);
        return shots;
    }

    // A laser shot sprite at (x, y), flying up, in list 2.
    CShotGunLaser* AddLaserShot(float x, float y, bool hitsBall = false)
    {
        auto* shot = new CShotGunLaser();
        shot->m_ShotSequence = SequenceIndex("Laser");
        shot->m_ShotsHitBall = hitsBall;
        auto* sprite = new CSprite();
        sprite->SetPosition({x, y});
        shot->AttachToSprite(sprite);
        return shot;
    }

    CPlayerShipAI* ship_ = nullptr;
    CLayeredSprite* shipSprite_ = nullptr;
};
