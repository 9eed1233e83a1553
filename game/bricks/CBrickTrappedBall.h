#pragma once
// A ball held in the layout: when the round's first ball is served it is
// released as a small extra ball with its own angle and speed, and the
// brick goes.
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"

class CBrickStyleSheetTrappedBall : public CBrickStyleSheet
{
    DECLARE_CLASS(CBrickStyleSheetTrappedBall)
public:
    CBrickStyleSheetTrappedBall();
    ~CBrickStyleSheetTrappedBall() override;
    // Claims "Trapped Ball".
    bool InitFromBrickInfo(CBrickInfo* info) override;
    CClassInfo* GetBrickClass() override;
    CSequence* GetPrimarySequence() override;
    void ResetToDefaults() override;

    uint32_t m_EditorSequence = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    void SetDefaultShapes();
};

class CBrickTrappedBall : public CBrickBase
{
    DECLARE_CLASS(CBrickTrappedBall)
public:
    CBrickTrappedBall();
    ~CBrickTrappedBall() override;

    const char* GetTypeDisplayName() override;
    // Releases the ball into the extra-ball list and removes the brick.
    void OnBallInPlay() override;
    bool LetsHitterPass(CSpriteAI*) override { return true; }
    bool MustBeDestroyedToCompleteRound() override { return false; }
    CClassInfo* GetStyleSheetClass() override;
    void ApplyStyleSheetImage() override;
    bool CollidesWithBricks() override { return false; }

    float m_StartingAngle = 45.0f; // degrees, 0 right, 90 down
    int32_t m_StartingSpeed = 200; // pixels a second

private:
    static void RegisterProperties(CClassInfo& info);
};
