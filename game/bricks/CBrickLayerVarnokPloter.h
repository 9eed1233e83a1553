#pragma once
// The plotter: a carriage slides along a bar that moves up and down the
// playfield, stops over each brick in turn, plays its placing animation and
// shows the brick. It starts below the playfield, prefers the nearest
// brick on the same row, speeds up as it works and parks at the lower left
// when the round is laid out. Its look is four sequences fetched by name
// when it is made and loaded when it first starts.
#include <cstdint>

#include "foundation/Vector2D.h"
#include "game/bricks/CBrickLayer.h"

class CSequence;

class CBrickLayerVarnokPloter : public CBrickLayer
{
    DECLARE_CLASS(CBrickLayerVarnokPloter)
public:
    CBrickLayerVarnokPloter();
    ~CBrickLayerVarnokPloter() override;

    void Start(PlayRound* layout) override;
    void Update() override;
    void Draw(CFrameInterface* target) override;
    bool IsBusy() override { return m_State != kLayerIdle; }
    void Finish() override;

    CSequence* m_LeftGears = nullptr; // not owned; from the first Start on
    CSequence* m_RightGears = nullptr;
    CSequence* m_Bar = nullptr;
    CSequence* m_Carriage = nullptr;
    Vector2D m_CarriagePosition{0.0f, 0.0f};
    Vector2D m_CarriageVelocity{0.0f, 0.0f};
    uint32_t m_State = kLayerIdle;
    float m_PlacingProgress = 0.0f;
    float m_ProgressStep = 1.0f;
    float m_Speed = 1.0f;
    uint32_t m_Placed = 0;
    PlayRound* m_Layout = nullptr; // null once no brick is left
    ChosenBrick m_CurrentBrick;
    Vector2D m_Target{0.0f, 0.0f};

private:
    void LoadSequences();
    void ChooseNextBrick();

    // Items of the sequence list: left gears, right gears, bar, carriage.
    uint32_t m_SequenceIndices[4] = {};
    bool m_SequencesLoaded = false;
};
