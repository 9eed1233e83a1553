#pragma once
// Bodies that many brick types share: how the first image layer animates,
// and the refusals of indestructible types. Free functions so that types
// deriving straight from CBrickBase use the same code as the destructible
// ones.
#include <cstdint>

#include "foundation/Vector2D.h"

class CBrickBase;
class CLayeredSprite;
class CSequence;
struct BrickAcidContact;

// One update of the first layer's looping animation.
void LoopFirstLayer(CLayeredSprite* sprite);

// The first layer shows the sequence of the sequence list, keeping its phase.
void ShowOnFirstLayer(CLayeredSprite* sprite, uint32_t sequence);

// A sequence the first layer plays once from phase 0 before it returns to an
// idle sequence. `playing` is the brick's own flag.
void StartOneShotOnFirstLayer(CLayeredSprite* sprite, uint32_t sequence, bool* playing);

// One update: loops while not playing; while playing advances once and, at
// the end, shows the idle sequence from phase 0 and clears the flag. A
// one-shot that can never reach an end (no sequence, no frames, no frame
// rate) ends at once, so the flag never stays set.
void AnimateOneShotThenIdle(CLayeredSprite* sprite, bool* playing, uint32_t idleSequence);

// The acid ball may not dissolve the brick.
void RefuseAcid(BrickAcidContact* contact);

// A brick shoved into `receiver` by a destroying move is destroyed, the
// receiver named as its hitter; a plain move just stops.
void DestroyShovedBrick(CBrickBase* receiver, CBrickBase* mover, bool destroying);
