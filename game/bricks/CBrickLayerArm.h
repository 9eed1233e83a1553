#pragma once
// One robot arm of the arms brick layer: it slides up and down at a fixed
// horizontal place and reaches sideways by showing one frame of its arm
// sequence, whose coordinate list carries one tip point per frame. It lays
// the bricks between its bounds, nearest reach first, then retreats off
// screen.
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/bricks/CBrickLayer.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class PlayRound;
class CFrameInterface;
class CSequence;
class CSprite;

class CBrickLayerArm : public CObject
{
    DECLARE_CLASS(CBrickLayerArm)
public:
    CBrickLayerArm();
    ~CBrickLayerArm() override;

    void Start(PlayRound* layout);
    void Update();
    void Draw(CFrameInterface* target);
    bool IsBusy() const { return m_State != kLayerIdle; }
    void Finish();
    // The frame whose tip reaches nearest to the point: the upper half of
    // the tips serves points above 450, the lower half points below 150,
    // and of the two the tip nearer in height wins. 0 without tips.
    uint32_t FindArmFrame(const Vector2D& point) const;

    // --- properties ------------------------------------------------------------------
    uint32_t m_Gear = 0; // items of the sequence list
    uint32_t m_Arm = 0;
    int32_t m_LeftBounds = 0;
    int32_t m_RightBounds = 0;
    int32_t m_YPositionWhenOffScreen = 720;
    float m_InitialPositionInArmSequence = 0.0f; // per cent of the frames
    uint32_t m_PlacedParticle = 0;               // item of "Particle Generators"

    // --- state -------------------------------------------------------------------------
    CSequence* m_GearSequence = nullptr; // not owned
    CSequence* m_ArmSequence = nullptr;
    float m_Y = 1000.0f;
    float m_FramePosition = 0.0f;
    float m_FrameVelocity = 0.0f;
    float m_YVelocity = 0.0f;
    uint32_t m_State = kLayerIdle;
    float m_Speed = 1.0f;
    uint32_t m_Placed = 0;
    PlayRound* m_Layout = nullptr; // null once no brick is left
    ChosenBrick m_CurrentBrick;
    float m_TargetY = 0.0f;
    float m_TargetFrame = 0.0f;

private:
    static void RegisterProperties(CClassInfo& info);
    uint32_t GetFrameCount() const;
    // The first tip point of the frame; (0, 0) without one.
    Vector2D GetTip(uint32_t frame) const;
    void ChooseNextBrick();
};
