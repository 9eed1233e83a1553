/*
 * Runs the ship's guns: their layers on the ship sprite, recoil, firing rhythm and the shots they
 * launch. AttachToShip must come first, since it finds the layers and resets the firing state.
 * Update then counts the delay down and eases the recoil, while Fire does nothing until that delay
 * is zero. Fire calls the virtual FireShot once per muzzle, which is where the ball splitter gun
 * adds its own shot. Upgrades change only the fire mode and the shots per gun, which Fire and
 * FireShot read.
 */
#include "game/powerups/ShipAccessory.h"

#include <cmath>
#include <type_traits>

#include "game/play/BrickGameHooks.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/Playfield.h"
#include "game/powerups/ShotAI.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/SoundList.h"

namespace
{

// auxY holds the exact recoil and offsetY the whole pixels drawn, so 3.5 is drawn as 3. Recovery
// must work from auxY: a step is usually a fraction of a pixel, and subtracting it from the
// truncated value would lose a whole pixel each update.
void SetRecoil(SpriteLayer* layer, float y)
{
    layer->auxY = y;
    layer->offsetY = int32_t(y); // the integer copy truncates
}
} // namespace

// ---- CAccessoryGunBasicDual --------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CAccessoryGunBasicDual, CShipAccessory, 1.0f, &CAccessoryGunBasicDual::RegisterProperties);

// The numeric defaults given here repeat the member initialisers in the header, so a change
// belongs in both places.
void CAccessoryGunBasicDual::RegisterProperties(CClassInfo& info)
{
    using Self = CAccessoryGunBasicDual;
    const auto sequence = [&info](const char* name, uint32_t Self::*member) {
        info.AddProperty(new CListItemProperty(name, Member(member), &GetSequenceList(), kEditable, nullptr, {}, true));
    };
    sequence("Left Gun Sequence", &Self::m_LeftGunSequence);
    sequence("Right Gun Sequence", &Self::m_RightGunSequence);
    sequence("Top Gun Sequence", &Self::m_TopGunSequence);
    info.AddProperty(new CFloatProperty("Min Time Between Shots", "Seconds", Member(&Self::m_MinTimeBetweenShots),
                                        kEditable, 0.15f, {}, 0.0f, 600.0f, 0.01f));
    // Limiting the property to CShotAI and its subclasses is what makes the static_cast in
    // FireShot valid. None is allowed, and the gun then launches no shot from this setting.
    auto* shot = new CObjectProperty("Shot Type", OwnedObjectMember(&Self::m_ShotType), CShotAI::SGetClassInfo(),
                                     kEditable, nullptr, {});
    shot->SetAllowNone(true);
    info.AddProperty(shot);
    info.AddProperty(new CFloatProperty("Recoil Recover Speed", "Pixels/Sec", Member(&Self::m_RecoilRecoverSpeed),
                                        kEditable, 10.0f, {}, 0.0f, 6000.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Recoil Distance", "Pixels", Member(&Self::m_RecoilDistance), kEditable, 3.5f,
                                        {}, -100.0f, 100.0f, 0.5f));
    info.AddProperty(
        new CIntProperty("Shot Origin X", "Pixel Offset", Member(&Self::m_ShotOriginX), kEditable, 33, {}, 0, 200));
    info.AddProperty(
        new CIntProperty("Shot Origin y", "Pixel Offset", Member(&Self::m_ShotOriginY), kEditable, -8, {}, -100, 100));
    info.AddProperty(
        new CListItemProperty("Shot Sound", Member(&Self::m_ShotSound), &GetSoundList(), kEditable, nullptr, {}, true));
}

CAccessoryGunBasicDual::CAccessoryGunBasicDual()
{
    ConstructOwnPropertyValues();
}

CAccessoryGunBasicDual::~CAccessoryGunBasicDual()
{
    DestructOwnPropertyValues();
}

void CAccessoryGunBasicDual::AttachToShip(CSprite* ship)
{
    // Null when the sprite is not layered. The layer pointers then stay null and FireShot returns
    // early, so the gun neither shows nor shoots.
    m_ShipSprite = dynamic_cast<CLayeredSprite*>(ship);
    m_LeftGunLayer = m_RightGunLayer = m_TopGunLayer = nullptr;
    if (m_ShipSprite)
    {
        SpriteLayer** layers[] = {&m_LeftGunLayer, &m_RightGunLayer, &m_TopGunLayer};
        const uint32_t sequences[] = {m_LeftGunSequence, m_RightGunSequence, m_TopGunSequence};
        for (uint32_t i = 0; i < 3; ++i)
        {
            // The three gun layers are consecutive, in the order left, right, top. On a ship with
            // fewer layers the remaining pointers stay null, which Update and Fire check for.
            const uint32_t index = CPlayerShipAI::kLeftGunLayer + i;
            if (index >= m_ShipSprite->GetLayerCount())
                break;
            SpriteLayer* layer = m_ShipSprite->GetLayer(index);
            *layers[i] = layer;
            layer->flags |= SpriteLayer::kVisible;
            layer->cursor.SetSequence(GetSequenceList().GetAtOrFirst(sequences[i]));
        }
    }
    // Mounting drops earlier upgrades: one gun at a time, right first, one shot each. The delay of
    // 1 means that Fire has no effect until Update has run once.
    m_FireMode = kRightNext;
    m_ShotsPerGun = 1;
    m_ShotDelay = 1;
}

void CAccessoryGunBasicDual::Update(float tilt)
{
    for (SpriteLayer* layer : {m_LeftGunLayer, m_RightGunLayer, m_TopGunLayer})
        if (layer)
            layer->cursor.SetPhase(tilt);
    // Speeds are per second and this runs on a basis of 60 updates per second. At 10 pixels per
    // second the step is about 0.167, so a recoil of 3.5 is gone after about 21 updates. The last
    // step is cut to exactly 0.
    const float step = m_RecoilRecoverSpeed / 60.0f;
    for (SpriteLayer* layer : {m_LeftGunLayer, m_RightGunLayer})
        if (layer && layer->auxY > 0.0f)
            SetRecoil(layer, layer->auxY > step ? layer->auxY - step : 0.0f);
    if (m_ShotDelay > 0)
        --m_ShotDelay;
}

void CAccessoryGunBasicDual::Fire()
{
    // Calls during the delay are dropped, not queued.
    if (m_ShotDelay != 0)
        return;
    if (m_FireMode == kLeftNext || m_FireMode == kBoth)
    {
        if (m_LeftGunLayer)
            SetRecoil(m_LeftGunLayer, m_RecoilDistance);
        // The left muzzle mirrors the right one: with an origin x of 33 and the ship at x 300,
        // shots start at x 267 and 333. The shot leaves even if the ship has no layer for that
        // gun.
        FireShot(-m_ShotOriginX, m_ShotOriginY);
    }
    if (m_FireMode == kRightNext || m_FireMode == kBoth)
    {
        if (m_RightGunLayer)
            SetRecoil(m_RightGunLayer, m_RecoilDistance);
        FireShot(m_ShotOriginX, m_ShotOriginY);
    }
    // Swaps sides after a single shot; kBoth matches neither branch and so stays.
    if (m_FireMode == kLeftNext)
        m_FireMode = kRightNext;
    else if (m_FireMode == kRightNext)
        m_FireMode = kLeftNext;
    // Seconds become updates, rounded to the nearest: 0.15 gives 9, so Fire works again after nine
    // updates. The delay and the sound come once per firing, even when both guns shoot.
    m_ShotDelay = uint32_t(std::lrint(m_MinTimeBetweenShots * 60.0f));
    PlaySoundById(m_ShotSound);
}

void CAccessoryGunBasicDual::Upgrade()
{
    // Further upgrades change nothing here, as the mode is already kBoth.
    m_FireMode = kBoth;
}

void CAccessoryGunBasicDual::FireShot(int32_t dx, int32_t dy)
{
    if (!m_ShotType || !m_ShipSprite || !GetPlayfield())
        return;
    const Vector2D at{m_ShipSprite->m_Position.x + float(dx), m_ShipSprite->m_Position.y + float(dy)};
    for (uint32_t i = 0; i < m_ShotsPerGun; ++i)
    {
        auto* sprite = new CSprite();
        sprite->SetPosition(at);
        // Each shot needs its own sprite and its own clone, and all shots of one call start at the
        // same point.
        auto* shot = static_cast<CShotAI*>(m_ShotType->Clone(0, 0xFFFFFFFFu));
        if (!shot)
        {
            // The sprite has not been attached to anything yet, so it must be freed here.
            delete sprite;
            return;
        }
        shot->AttachToSprite(sprite);
    }
}

// ---- the guns ----------------------------------------------------------------------------------

IMPLEMENT_CLASS(CAccessoryGunLaser, CAccessoryGunBasicDual, 1.0f, nullptr);

CAccessoryGunLaser::CAccessoryGunLaser()
{
    ConstructOwnPropertyValues();
}

CAccessoryGunLaser::~CAccessoryGunLaser()
{
    DestructOwnPropertyValues();
}

IMPLEMENT_CLASS(CAccessoryBigGun, CAccessoryGunBasicDual, 1.0f, nullptr);

CAccessoryBigGun::CAccessoryBigGun()
{
    ConstructOwnPropertyValues();
}

CAccessoryBigGun::~CAccessoryBigGun()
{
    DestructOwnPropertyValues();
}

IMPLEMENT_CLASS(CAccessoryStingerMissileGun, CAccessoryGunBasicDual, 1.0f, nullptr);

CAccessoryStingerMissileGun::CAccessoryStingerMissileGun()
{
    ConstructOwnPropertyValues();
}

CAccessoryStingerMissileGun::~CAccessoryStingerMissileGun()
{
    DestructOwnPropertyValues();
}

void CAccessoryStingerMissileGun::Upgrade()
{
    // The first upgrade gives two missiles per firing, the second four and the third six.
    if (m_FireMode == kBoth)
        ++m_ShotsPerGun;
    else
        m_FireMode = kBoth;
}

// ---- CAccessoryGunBallSplitter -----------------------------------------------------------------

IMPLEMENT_CLASS(CAccessoryGunBallSplitter, CAccessoryGunBasicDual, 1.0f,
                &CAccessoryGunBallSplitter::RegisterProperties);

void CAccessoryGunBallSplitter::RegisterProperties(CClassInfo& info)
{
    using Self = CAccessoryGunBallSplitter;
    info.AddProperty(new CListItemProperty("Shot Sequence", Member(&Self::m_ShotSequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CFloatProperty("Shot Speed", "Pixels/Sec", Member(&Self::m_ShotSpeed), kEditable, 400.0f, {},
                                        1.0f, 6000.0f, 1.0f));
    info.AddProperty(
        new CBoolProperty("Large Balls split to Small", Member(&Self::m_LargeToSmall), kEditable, true, {}));
    info.AddProperty(new CUIntProperty("Split Count for Large Balls", "X", Member(&Self::m_LargeSplitCount), kEditable,
                                       3, {}, 1, 16));
    // Factors, whatever the unit label says.
    info.AddProperty(new CFloatProperty("Speed Increase on Large Ball Split", "Pixels/Sec",
                                        Member(&Self::m_LargeSpeedFactor), kEditable, 1.0f, {}, 0.1f, 10.0f, 0.1f));
    info.AddProperty(new CUIntProperty("Split Count for Small Balls", "X", Member(&Self::m_SmallSplitCount), kEditable,
                                       1, {}, 1, 16));
    info.AddProperty(new CFloatProperty("Speed Increase on Small Ball Split", "Pixels/Sec",
                                        Member(&Self::m_SmallSpeedFactor), kEditable, 1.0f, {}, 0.1f, 10.0f, 0.1f));
    info.AddProperty(new CFloatProperty("Particles/Time For Ball Particle Gen", "Sec", Member(&Self::m_ParticleTime),
                                        kEditable, 0.33f, {}, 0.1f, 10.0f, 0.1f));
    info.AddProperty(new CListItemProperty("Particles/Temporary Split Ball Particle Gen",
                                           Member(&Self::m_ParticleGenerator), &GetParticleGeneratorList(), kEditable,
                                           nullptr, {}, true));
}

CAccessoryGunBallSplitter::CAccessoryGunBallSplitter()
{
    ConstructOwnPropertyValues();
}

CAccessoryGunBallSplitter::~CAccessoryGunBallSplitter()
{
    DestructOwnPropertyValues();
}

void CAccessoryGunBallSplitter::FireShot(int32_t dx, int32_t dy)
{
    // The base call returns early without a "Shot Type", but the splitter shot is still fired. The
    // checks are therefore repeated here.
    CAccessoryGunBasicDual::FireShot(dx, dy);
    if (!m_ShipSprite || !GetPlayfield())
        return;
    auto* sprite = new CSprite();
    sprite->SetPosition({m_ShipSprite->m_Position.x + float(dx), m_ShipSprite->m_Position.y + float(dy)});
    auto* shot = new CShotGunBallSplitter();
    // The shot gets its own copy of the settings, so it does not depend on the gun once fired.
    // Only one splitter shot is made per call, whatever m_ShotsPerGun says.
    shot->m_LargeSplitCount = m_LargeSplitCount;
    shot->m_LargeSpeedFactor = m_LargeSpeedFactor;
    shot->m_LargeToSmall = m_LargeToSmall;
    shot->m_SmallSplitCount = m_SmallSplitCount;
    shot->m_SmallSpeedFactor = m_SmallSpeedFactor;
    shot->m_ParticleGenerator = m_ParticleGenerator;
    // The default of 0.33 seconds gives 19.8, rounded to 20 updates.
    shot->m_ParticleUpdates = int32_t(std::lrint(m_ParticleTime * 60.0f));
    shot->AttachToSprite(sprite);
    sprite->SetSequence(GetSequenceList().GetAtOrFirst(m_ShotSequence));
    // Velocity is in pixels per update and up is negative: 400 pixels per second becomes about
    // -6.67.
    sprite->m_Velocity = {0.0f, -m_ShotSpeed / 60.0f};
    sprite->m_Damping = 1.0f;
}
