#pragma once
// An invisible named place in a round, for scripts that refer to positions
// by brick name. Only the level editor shows it.
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class CBrickStyleSheetPositionMarker : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetPositionMarker)
public:
    CBrickStyleSheetPositionMarker();
    ~CBrickStyleSheetPositionMarker() override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;
    // A marker's shapes start empty.
    void ResetToDefaults() override;

    uint32_t m_PrimarySequence = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickPositionMarker : public CBrickBase
{
    DECLARE_CLASS(CBrickPositionMarker)
public:
    CBrickPositionMarker();
    ~CBrickPositionMarker() override;

    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    const char* GetCategoryName() override { return "Marker"; }
    bool IsPresentAtRoundStart() override { return true; }
    bool LetsHitterPass(CSpriteAI*) override { return true; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // The editor image, only while the editor shows the round.
    void ApplyStyleSheetImage() override;
    bool CollidesWithBricks() override { return false; }
    uint32_t OnDestroyed(const BrickDestroyInfo&) override { return kDestroyRefused; }
};
