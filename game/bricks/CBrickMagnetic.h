#pragma once
// The magnet: a hit switches it on; once a second magnet is on, the two fly
// at each other (same group) or apart (different groups), destroying what
// they hit. Two magnets that meet destroy each other, and a magnet left on
// alone in the playfield destroys itself.
#include <cstdint>

#include "foundation/DString.h"
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetMagnetic : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetMagnetic)
public:
    CBrickStyleSheetMagnetic();
    ~CBrickStyleSheetMagnetic() override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_ActivatedSequence = 0;
    uint32_t m_ActivatedSound = 0;
    uint32_t m_StartAttractingSound = 0;
    uint32_t m_AttractingSequence = 0;
    uint32_t m_StartRepellingSound = 0;
    uint32_t m_RepellingSequence = 0;
    uint32_t m_MovingParticleGen = 0;
    uint32_t m_DeactivatedSound = 0;
    DString m_MagneticGroupName;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickMagnetic : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickMagnetic)
public:
    enum MagnetState : uint32_t
    {
        kOff = 0,
        kWaiting = 1, // on, no partner yet
        kAttracting = 2,
        kRepelling = 3,
    };

    CBrickMagnetic();
    ~CBrickMagnetic() override;
    const char* GetTypeDisplayName() override;
    bool CanBeMovedByPlugIns() override { return !IsFlying(); }
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    // The base image, off; on with the activated image when "Activated".
    void ApplyStyleSheetImage() override;
    // Flies, loops the image, and ends a magnet left on alone.
    void AnimateImage() override;
    // Switches on or off; 0 while flying, else 1.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;
    // A magnet running into this one destroys both.
    void OnBumpedByBrick(CBrickBase* mover, const Vector2D& motion, bool destroying) override;
    // While flying, destroys what it runs into.
    void OnBumpIntoBrick(CBrickBase* other, Vector2D* remaining, bool destroying) override;
    // A fuse cannot stop a flying magnet.
    void DestroyNow() override;
    // No destruction effects.
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return kDestroyGoesOn; }

    bool IsFlying() const { return m_MagnetState == kAttracting || m_MagnetState == kRepelling; }
    // Sets the state to kAttracting or kRepelling and the velocity toward
    // the target point.
    void StartFlying(MagnetState mode, const Vector2D& target);

    float m_MoveSpeed = 840.0f; // pixels per second
    bool m_Activated = false;
    MagnetState m_MagnetState = kOff;   // not saved
    Vector2D m_FlyVelocity{0.0f, 0.0f}; // pixels per update, not saved

private:
    static void RegisterProperties(CClassInfo& info);
    CBrickStyleSheetMagnetic* GetSheet();
};
