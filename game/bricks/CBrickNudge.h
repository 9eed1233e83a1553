#pragma once
// The nudge brick: never destroyed by a hit, it slides its sheet's fixed
// step instead, at most 5 pixels an update, shoving what lies in its way.
// It does not count for completing the round.
#include <cstdint>

#include "game/bricks/CBrickBasicDestructible.h"

class CBrickStyleSheetNudge : public CBrickStyleSheetBasicDestructible
{
    DECLARE_CLASS(CBrickStyleSheetNudge)
public:
    CBrickStyleSheetNudge();
    ~CBrickStyleSheetNudge() override;
    // Claims "Nudge Up", "Nudge Down", "Nudge Left" and "Nudge Right".
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;

    uint32_t m_NudgeSound = 0;
    // Pixels; not saved, so only a converted legacy sheet moves.
    int32_t m_NudgeStepX = 0;
    int32_t m_NudgeStepY = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBrickNudge : public CBrickBasicDestructible
{
    DECLARE_CLASS(CBrickNudge)
public:
    CBrickNudge();
    ~CBrickNudge() override;
    // The whole step of an update: no plug-ins, animation or damping; the
    // first show and the fuse as in the base update, and the nudge.
    void Update(CSprite* sprite, uint32_t argument) override;
    // Refused: its update runs no plug-ins, so a dissolve would never end.
    void OnAcidContact(BrickAcidContact* contact) override;
    const char* GetTypeDisplayName() override;
    bool CanBeMovedByPlugIns() override { return m_NudgeLeftOver.x == 0.0f && m_NudgeLeftOver.y == 0.0f; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    // Plays the sound and starts a nudge unless one runs; always 1.
    uint32_t HitReaction(CSpriteAI* hitter, const Vector2D& normal) override;

    Vector2D m_NudgeLeftOver{0.0f, 0.0f};

private:
    static void RegisterProperties(CClassInfo& info);
    CBrickStyleSheetNudge* GetSheet();
    void StepNudge();
};
