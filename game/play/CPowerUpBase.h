#pragma once
// A power-up: the object of the "PowerUp" list that describes it, and the
// behaviour of the falling sprite a brick drops (a clone of the list item).
// Touched by the ship it is collected: name, score, sound, rising text and
// the kind's effect. The kinds derive from it and override Activate.
#include <cstdint>

#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteAI.h"
#include "objects/LocalizedStringPair.h"
#include "objects/StaticNamedValueList.h"
#include "objects/VirtualArrayOf.h"

class CFrameInterface;
class CSprite;

// Who collects a power-up and how.
struct PowerUpActivation
{
    CSprite* collector; // the ship's sprite; may be null
    bool quiet;         // no message, score, sound or text
};

// Where and into what CPowerUpBase::Draw draws the icon.
struct PowerUpDrawRecord
{
    int32_t x;
    int32_t y;
    CFrameInterface* target;
};

// The help of "Is A Level Breaker", which rounds repeat for their own rule.
inline constexpr const char* kLevelBreakerHelp =
    "Level Breakers are power-ups suck as Big Missiles, Fire Ball, Rail Ball, Bomb Ball, or anything that can destroy "
    "otherwise indestructible bricks. Or it could be anything else what has a high chance of running a carefully "
    "planned level.";

class CPowerUpBase : public CSpriteAI
{
    DECLARE_CLASS(CPowerUpBase)
public:
    // Sound modes of Collect.
    enum : uint32_t
    {
        kActivationSound = 0,
        kScoreSound = 1,
        kNoSound = 2,
    };
    static constexpr float kBottomY = 600.0f;

    CPowerUpBase();
    ~CPowerUpBase() override;

    // Falls: the first layer animates; below the play area the sprite dies.
    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override {}
    using CSpriteAI::Draw;

    // Drives the sprite: joins its chain, falls at "Drop Speed", shows
    // "Primary Sequence".
    virtual void AttachToSprite(CLayeredSprite* sprite);
    // The ship touched the power-up: tutorial, activation, the sprite dies.
    virtual void OnCollected(CSprite* ship);
    virtual void OnBallContact(CSprite* ball);
    // The collection effects, then the kind's effect. List items are
    // activated too (serve, main menu): m_Sprite may be null.
    virtual void Activate(const PowerUpActivation& activation);
    // The icon: "Primary Sequence"'s frame for the current time.
    virtual void Draw(const PowerUpDrawRecord& record);
    uint32_t GetKarmaType() const { return m_KarmaType; }

    // Name on the board, "Power Up", score, sound, rising text; nothing
    // when quiet.
    void Collect(const PowerUpActivation& activation, uint32_t soundMode);
    CSprite* GetSprite() const { return m_Sprite; }

    LocalizedStringPair m_Name;
    LocalizedStringPair m_Description;
    bool m_IsALevelBreaker = false;
    DString m_ForceFeedbackEffectName;
    uint32_t m_PrimarySequence = 0;
    uint32_t m_ActivationSound = 0;
    int32_t m_CollectionScore = 100;
    uint32_t m_KarmaType = 0;
    float m_DropSpeed = 100.0f; // pixels per second
    bool m_CallPowerUpInHUD = true;
    uint32_t m_Tutorial = 0;
    uint32_t m_OccurrenceFrequencyWeighting = 10;

protected:
    CLayeredSprite* m_Sprite = nullptr; // the falling sprite; null in list items

private:
    static void RegisterProperties(CClassInfo& info);
};

// The karma list: "Neutral Effect", "Good Effect", "Bad Effect".
StaticNamedValueList& PowerUpKarmaTypes();

// The list "PowerUp" of the object files of "Resources/Power Ups".
class PowerUpList : public VirtualArrayOf<CPowerUpBase>
{
public:
    PowerUpList() : VirtualArrayOf<CPowerUpBase>("PowerUp") {}
};
PowerUpList& GetPowerUpList();

// The power-up behaviour of a sprite, or null (as GetShotOfSprite and
// GetBallOfSprite answer for theirs).
CPowerUpBase* GetPowerUpOfSprite(CSprite* sprite);

// The ship behaviour of a collector sprite, or null.
class CPlayerShipAI;
CPlayerShipAI* GetCollectorShip(const PowerUpActivation& activation);
