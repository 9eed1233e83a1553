#pragma once
// A brick that balls fly through: each ball passing changes its speed by
// the sheet's factor over a time. It can never be destroyed and does not
// count for completing the round.
#include <cstdint>

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class CBrickStyleSheetSpeedChange : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetSpeedChange)
public:
    CBrickStyleSheetSpeedChange();
    ~CBrickStyleSheetSpeedChange() override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;
    // Speed changers have their own narrow shapes.
    void ResetToDefaults() override;

    uint32_t m_PrimarySequence = 0;
    uint32_t m_Sound = 0;
    float m_Multiplier = 1.0f;
    uint32_t m_BallParticleGen = 0;
    uint32_t m_ActivationParticleGen = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    void SetDefaultShapes();
};

class CBrickSpeedChange : public CBrickBase
{
    DECLARE_CLASS(CBrickSpeedChange)
public:
    // Updates before a ball can trigger the brick again (0.35 s).
    static constexpr uint32_t kRetrigger = 21;
    static constexpr uint32_t kMaxBoostUpdates = 3600;

    CBrickSpeedChange();
    ~CBrickSpeedChange() override;
    const char* GetTypeDisplayName() override;
    void OnAcidContact(BrickAcidContact* contact) override;
    bool IsPresentAtRoundStart() override { return true; }
    bool LetsHitterPass(CSpriteAI*) override { return true; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    void ApplyStyleSheetImage() override;
    void AnimateImage() override;
    // Changes a ball's speed once per pass; always 0.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction) override;
    bool CollidesWithBricks() override { return false; }
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return kDestroyRefused; }

    // Whole seconds of "Speed Boost Time" in updates, within 1..3600.
    uint32_t GetBoostUpdates() const;

    float m_SpeedBoostTime = 2.0f;
    uint32_t m_Retrigger = 0; // not saved

private:
    static void RegisterProperties(CClassInfo& info);
};
