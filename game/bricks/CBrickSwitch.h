#pragma once
// The switch: an indestructible brick that scripts use as a trigger. Its
// plug-ins hear the hits; a "Triggered" message plays its switching
// animation and sound once.
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class CBrickStyleSheetSwitch : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetSwitch)
public:
    CBrickStyleSheetSwitch();
    ~CBrickStyleSheetSwitch() override;
    CClassInfo* GetBrickClass() override;
    // "Idle Sequence".
    CSequence* GetPrimarySequence() override;

    uint32_t m_IdleSequence = 0;
    uint32_t m_SwitchingSequence = 0;
    uint32_t m_SwitchingSound = 0;
    uint32_t m_IndestructibleSound = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickSwitch : public CBrickBase
{
    DECLARE_CLASS(CBrickSwitch)
public:
    CBrickSwitch();
    ~CBrickSwitch() override;

    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    // "Triggered" while at rest switches; anything else, and "Triggered"
    // while switching, goes to the plug-ins.
    void OnMessage(CMessage* message) override;
    bool IsIndestructible() override { return true; }
    bool IsPresentAtRoundStart() override { return true; }
    bool LetsHitterPass(CSpriteAI*) override { return false; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    void ApplyStyleSheetImage() override;
    void AnimateImage() override;
    // The indestructible sound unless the hit triggered the switch; always 0.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& direction) override;
    bool CollidesWithBricks() override { return true; }
    void OnBumpedByBrick(CBrickBase* mover, const Vector2D& motion, bool destroying) override;
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return kDestroyRefused; }

    bool m_Switching = false;        // not saved
    bool m_TriggeredThisHit = false; // not saved

private:
    CBrickStyleSheetSwitch* GetSheet();
};
