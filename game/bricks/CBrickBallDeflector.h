#pragma once
// An obstacle that balls bounce off: it plays a sound on every hit, can
// never be destroyed and destroys any brick shoved into it by a destroying
// move. It does not count for completing the round.
#include <cstdint>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class CBrickStyleSheetBallDeflector : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetBallDeflector)
public:
    CBrickStyleSheetBallDeflector();
    ~CBrickStyleSheetBallDeflector() override;
    // Claims "Obstacle".
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;

    uint32_t m_PrimarySequence = 0;
    uint32_t m_IndestructibleSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickBallDeflector : public CBrickBase
{
    DECLARE_CLASS(CBrickBallDeflector)
public:
    CBrickBallDeflector();
    ~CBrickBallDeflector() override;
    const char* GetTypeDisplayName() override;
    void OnAcidContact(BrickAcidContact* contact) override;
    bool IsIndestructible() override { return true; }
    bool IsPresentAtRoundStart() override { return true; }
    bool LetsHitterPass(CSpriteAI*) override { return false; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // A layer of "Primary Sequence" at a random phase.
    void ApplyStyleSheetImage() override;
    void AnimateImage() override;
    // Plays the sound; no effect.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;
    bool CollidesWithBricks() override { return true; }
    void OnBumpedByBrick(CBrickBase* mover, const Vector2D& motion, bool destroying) override;
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return kDestroyRefused; }
};
