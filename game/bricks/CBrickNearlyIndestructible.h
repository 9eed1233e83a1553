#pragma once
// A brick that ignores hits until the 25th, playing its sound on each; it
// does not count for completing the round.
#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetNearlyIndestructible : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetNearlyIndestructible)
public:
    CBrickStyleSheetNearlyIndestructible();
    ~CBrickStyleSheetNearlyIndestructible() override;
    // Claims "Indestructible".
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_IndestructibleSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickNearlyIndestructible : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickNearlyIndestructible)
public:
    static constexpr uint32_t kHitsToDestroy = 25;

    CBrickNearlyIndestructible();
    ~CBrickNearlyIndestructible() override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // Restarts the count, then the base image.
    void ApplyStyleSheetImage() override;
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;

    uint32_t m_PlainHits = 0; // not saved
};
