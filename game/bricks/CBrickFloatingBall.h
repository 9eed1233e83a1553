#pragma once
// A ball held in a brick: destroying the brick releases the ball, moving
// the way the hitting ball came off it, or straight up when no ball broke
// it. It does not count for completing the round.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetFloatingBall : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetFloatingBall)
public:
    CBrickStyleSheetFloatingBall();
    ~CBrickStyleSheetFloatingBall() override;
    CClassInfo* GetBrickClass() override;
};

class CBrickFloatingBall : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickFloatingBall)
public:
    CBrickFloatingBall();
    ~CBrickFloatingBall() override;
    const char* GetTypeDisplayName() override;
    void OnAcidContact(BrickAcidContact* contact) override;
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // A ball's hit keeps the release velocity; always 2.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;
    // The destruction effects, then the ball; 0.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    Vector2D m_ReleaseVelocity{0.0f, 0.0f}; // pixels per update, not saved
};
