#pragma once
// An animation position inside one sequence: the phase runs over the whole
// animation from 0 to 1 and the frame follows it (the last frame from 1.0
// on). A cursor without a sequence, or on one without frames, shows no
// frame and keeps its phase.
#include <cstdint>

class CFrame;
class CSequence;

struct FrameCursor
{
    CSequence* sequence = nullptr; // not owned
    uint32_t frame = 0;
    float phase = 0.0f;

    // A phase of exactly -1.0 starts the new sequence at 0.
    void SetSequence(CSequence* newSequence);
    void SetPhase(float newPhase);
    // Random in [0, 1) from the play generator; 0 while the level editor
    // places bricks.
    void SetRandomPhase();
    // One update of a looping animation; a phase of exactly 1.0 stays.
    void AdvanceLooping();
    // One update of a one-shot animation; true once the end is reached.
    bool Advance();
    // Null when the frame does not exist.
    CFrame* GetFrame() const;

private:
    uint32_t FrameCount() const;
    // The phase step of one update: the effective rate / (frames x 60).
    float Step(uint32_t count) const;
    void FollowPhase();
};
