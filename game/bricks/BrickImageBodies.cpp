/*
 * Moves the frame cursor of a sprite's first layer and gives shared answers to acid and to
 * shoving. The layer functions get their cursor from FirstCursor, so a null sprite or one without
 * layers shows no change. A one-shot starts in StartOneShotOnFirstLayer, which sets the caller's
 * flag; AnimateOneShotThenIdle must then run on each update to end it and clear the flag.
 */
#include "game/bricks/BrickImageBodies.h"

#include "game/bricks/CBrickBase.h"
#include "game/play/CLayeredSprite.h"
#include "images/CSequence.h"
#include "images/SequenceList.h"

namespace
{
FrameCursor* FirstCursor(CLayeredSprite* sprite)
{
    if (!sprite || sprite->GetLayerCount() == 0)
        return nullptr;
    return &sprite->GetLayer(0)->cursor;
}
} // namespace

void LoopFirstLayer(CLayeredSprite* sprite)
{
    if (FrameCursor* cursor = FirstCursor(sprite))
        cursor->AdvanceLooping();
}

void ShowOnFirstLayer(CLayeredSprite* sprite, uint32_t sequence)
{
    if (FrameCursor* cursor = FirstCursor(sprite))
        cursor->SetSequence(GetSequenceList().GetAt(sequence));
}

void StartOneShotOnFirstLayer(CLayeredSprite* sprite, uint32_t sequence, bool* playing)
{
    FrameCursor* cursor = FirstCursor(sprite);
    if (!cursor)
        return;
    cursor->SetSequence(GetSequenceList().GetAt(sequence));
    cursor->SetPhase(0.0f);
    *playing = true;
}

void AnimateOneShotThenIdle(CLayeredSprite* sprite, bool* playing, uint32_t idleSequence)
{
    FrameCursor* cursor = FirstCursor(sprite);
    // With no layer there is no end to wait for, so the flag is cleared at once.
    if (!cursor)
    {
        *playing = false;
        return;
    }
    if (!*playing)
    {
        cursor->AdvanceLooping();
        return;
    }
    const CSequence* shown = cursor->sequence;
    // The rate test is negated so that a NaN rate counts as endless too.
    const bool endless = !shown || shown->GetFrameCount() == 0 || !(shown->GetFramesPerSecondEffective() > 0.0);
    if (endless || cursor->Advance())
    {
        cursor->SetSequence(GetSequenceList().GetAt(idleSequence));
        cursor->SetPhase(0.0f);
        *playing = false;
    }
}

void RefuseAcid(BrickAcidContact* contact)
{
    if (contact)
        contact->refuse = true;
}

void DestroyShovedBrick(CBrickBase* receiver, CBrickBase* mover, bool destroying)
{
    if (!destroying || !mover || mover == receiver)
        return;
    BrickDestroyInfo info;
    info.hitter = receiver;
    mover->Destroy(info);
}
