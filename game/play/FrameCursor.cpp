/*
 * Turns a running phase into a frame index of one sequence. Each method that changes the phase
 * also settles the frame, through FollowPhase except at a one-shot's end, so GetFrame needs no
 * calculation of its own.
 */
#include "game/play/FrameCursor.h"

#include "foundation/R250Random.h"
#include "game/play/EditorPlacement.h"
#include "images/CSequence.h"

uint32_t FrameCursor::FrameCount() const
{
    return sequence ? sequence->GetFrameCount() : 0;
}

// Callers must first rule out a null sequence and a zero count. At 30 frames a second, 15 frames
// give 30 / (15 * 60) = 1/30, so one pass takes 30 updates.
float FrameCursor::Step(uint32_t count) const
{
    return float(sequence->GetFramesPerSecondEffective()) / (float(count) * 60.0f);
}

void FrameCursor::FollowPhase()
{
    // Eight frames at phase 0.5 give frame 4; a negative or NaN phase falls through to frame 0.
    const uint32_t count = FrameCount();
    if (count != 0 && phase >= 1.0f)
        frame = count - 1;
    else if (count != 0 && phase > 0.0f)
        frame = uint32_t(float(count) * phase);
    else
        frame = 0;
}

void FrameCursor::SetSequence(CSequence* newSequence)
{
    sequence = newSequence;
    if (phase == -1.0f)
        phase = 0.0f;
    FollowPhase();
}

void FrameCursor::SetPhase(float newPhase)
{
    phase = newPhase;
    FollowPhase();
}

void FrameCursor::SetRandomPhase()
{
    phase = LevelEditor_IsPlacing() ? 0.0f : GameRandom.NextFloat(0.0f, 1.0f);
    FollowPhase();
}

void FrameCursor::AdvanceLooping()
{
    const uint32_t count = FrameCount();
    if (count == 0)
        return;
    phase += Step(count);
    // A phase so large that subtracting 1 changes nothing (or not a number)
    // would never come back.
    if (!(phase < 16777216.0f))
        phase = 0.0f;
    while (phase > 1.0f)
        phase -= 1.0f;
    FollowPhase();
}

bool FrameCursor::Advance()
{
    const uint32_t count = FrameCount();
    if (count == 0)
        return false;
    phase += Step(count);
    if (phase >= 1.0f)
    {
        phase = 1.0f;
        frame = count - 1;
        return true;
    }
    FollowPhase();
    return false;
}

CFrame* FrameCursor::GetFrame() const
{
    return sequence ? sequence->GetFrame(frame) : nullptr;
}
