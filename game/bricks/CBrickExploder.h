#pragma once
// When destroyed, or when a brick is shoved into it, blows up the bricks
// around it with a short fuse.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetExploder : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetExploder)
public:
    CBrickStyleSheetExploder();
    ~CBrickStyleSheetExploder() override;
    // Claims "Exploding", taking the destructible fields.
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    float m_RadiusX = 60.0f;
    float m_RadiusY = 36.0f;
    float m_Delay = 0.1f; // seconds; below 0.01 counts as 0.01

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickExploder : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickExploder)
public:
    CBrickExploder();
    ~CBrickExploder() override;

    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    // The base outline and the selected brick's range as a growing red wave.
    void DrawDebugOverlay(const BrickOverlayContext& context) override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    // A destroying move into it sets it off, the mover named as hitter.
    void OnBumpedByBrick(CBrickBase* mover, const Vector2D& motion, bool destroying) override;
    // The base, then the blast of the sheet's ellipse; 1, so that no default
    // blast spreads from it as well.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    CBrickStyleSheetExploder* GetSheet();
};
