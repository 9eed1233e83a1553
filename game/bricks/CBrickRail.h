#pragma once
// The rail brick: a hit, the acid ball or a shove sets it moving, in a
// fixed or hit-dependent direction, and it keeps going, destroying or
// shoving the bricks in its path, until it is destroyed (typically by
// leaving the playfield).
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"
#include "objects/StaticNamedValueList.h"

// How a rail picks its direction ("Move Direction").
enum RailDirection : uint32_t
{
    kRailMoveLeft = 0,
    kRailMoveRight = 1,
    kRailMoveUp = 2,
    kRailMoveDown = 3,
    kRailMoveBySideHit = 4,
    kRailMoveByCollisionNormal = 5,
    kRailMoveInDirectionArtIsFacing = 6
};
StaticNamedValueList& RailDirections();

class CBrickStyleSheetRail : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetRail)
public:
    CBrickStyleSheetRail();
    ~CBrickStyleSheetRail() override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_MovingParticleGen = 0;
    uint32_t m_MovingSequence = 0;
    uint32_t m_StartMoveSound = 0;
    uint32_t m_MoveDirection = kRailMoveLeft;
    bool m_ShoveBricks = false;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickRail : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickRail)
public:
    // The brick cell the speed counts in, in pixels.
    static constexpr float kCellWidth = 39.5f;
    static constexpr float kCellHeight = 22.0f;

    CBrickRail();
    ~CBrickRail() override;
    const char* GetTypeDisplayName() override;
    // Starts moving as if hit from below; the acid may dissolve it.
    void OnAcidContact(BrickAcidContact* contact) override;
    // The base overlay; for a selected rail, blue arrows of the directions
    // it may take.
    void DrawDebugOverlay(const BrickOverlayContext& context) override;
    bool CanBeMovedByPlugIns() override { return !m_Moving; }
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    // Stands still again; the base image.
    void ApplyStyleSheetImage() override;
    // Moves while moving, then loops the image.
    void AnimateImage() override;
    // Starts (or turns) the rail by the hit's normal; always 0.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;
    // A destroying shove starts a standing rail and destroys the shover.
    void OnBumpedByBrick(CBrickBase* mover, const Vector2D& motion, bool destroying) override;
    // While moving, destroys what it runs into unless the sheet says shove.
    void OnBumpIntoBrick(CBrickBase* other, Vector2D* remaining, bool destroying) override;
    // A fuse cannot stop a moving rail.
    void DestroyNow() override;

    // Picks the direction from the sheet and the vector and sets off.
    void StartMoving(const Vector2D& v);

    float m_MoveSpeed = 0.35f;       // brick cells per update
    bool m_Moving = false;           // not saved
    Vector2D m_Velocity{0.0f, 0.0f}; // pixels per update, not saved

private:
    static void RegisterProperties(CClassInfo& info);
    CBrickStyleSheetRail* GetSheet();
    float Speed() const;
};
