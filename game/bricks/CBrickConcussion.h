#pragma once
// When destroyed, pushes the bricks around it away from its centre, harder
// the nearer they are.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetConcussion : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetConcussion)
public:
    CBrickStyleSheetConcussion();
    ~CBrickStyleSheetConcussion() override;
    // Claims "Push Away", taking the destructible fields.
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    float m_RadiusX = 100.0f;
    float m_RadiusY = 100.0f;
    float m_ForceAtCentre = 33.3f;
    float m_ForceAtEdge = 0.0f;
    float m_Delay = 0.0025f; // seconds per pixel; only the editor's wave uses it

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickConcussion : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickConcussion)
public:
    CBrickConcussion();
    ~CBrickConcussion() override;

    const char* GetTypeDisplayName() override;
    // The base outline and the selected brick's range as a growing blue wave.
    void DrawDebugOverlay(const BrickOverlayContext& context) override;
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override;
    // The base, then every brick in range is nudged away at once.
    uint32_t OnDestroyed(const BrickDestroyInfo& info) override;

    CBrickStyleSheetConcussion* GetSheet();

    float m_ForceMultiplier = 1.0f;

private:
    static void RegisterProperties(CClassInfo& info);
};
