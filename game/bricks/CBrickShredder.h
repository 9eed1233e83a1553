#pragma once
// A brick that shrugs off hits until its 25th and destroys any brick a
// destroying move shoves into it. It does not count for completing the
// round.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetShredder : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetShredder)
public:
    CBrickStyleSheetShredder();
    ~CBrickStyleSheetShredder() override;
    // Claims "Brick Shredder", with its indestructible sound.
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_IndestructibleSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickShredder : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickShredder)
public:
    static constexpr uint32_t kHitsToDestroy = 25;

    CBrickShredder();
    ~CBrickShredder() override;
    const char* GetTypeDisplayName() override;
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // A new image starts the hit count again.
    void ApplyStyleSheetImage() override;
    // 2 at the 25th hit; before, the indestructible sound and 0.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction) override;
    void OnBumpedByBrick(CBrickBase* mover, const Vector2D& motion, bool destroying) override;

    uint32_t m_PlainHits = 0; // not saved
};
