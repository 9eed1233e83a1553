#pragma once
// A brick only a ball carrying a starfish can break: the goal takes the
// starfish and breaks. Every other hit, explosion or fuse is refused; plain
// hits play the sheet's sound until the 25th.
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetStarfishGoal : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetStarfishGoal)
public:
    CBrickStyleSheetStarfishGoal();
    ~CBrickStyleSheetStarfishGoal() override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_IndestructibleSound = 0;
    uint32_t m_CompletedSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickStarfishGoal : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickStarfishGoal)
public:
    static constexpr uint32_t kSilentFromHit = 25;

    CBrickStarfishGoal();
    ~CBrickStarfishGoal() override;

    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    bool IsPresentAtRoundStart() override { return true; }
    bool MustBeDestroyedToCompleteRound() override { return true; }
    // Stinger missiles never aim at a goal.
    bool CanBeHitFrom(const Vector2D&) override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // Clears the count and the delivery, then the base image.
    void ApplyStyleSheetImage() override;
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;
    // Refused until a starfish has been delivered.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    uint32_t m_PlainHits = 0; // not saved
    bool m_Delivered = false; // not saved
};
