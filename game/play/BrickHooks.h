#pragma once
// What the playfield asks of the bricks, which live above it (game/bricks):
// filled at start-up by InstallBrickHooks (game/bricks/BrickHooksFill.h,
// called by InstallEngineHooks); an empty entry does nothing.
class CSpriteAI;
class TrackedVirtualArray;

struct BrickHooks
{
    // Shows every hidden brick flagged "Spawned by Brick Layer", then the
    // game's playfield serves the first ball (a round laid out at once).
    void (*showAllAndBeginPlay)() = nullptr;
    // Forgets the running redemption of the ring bank (a new game).
    void (*resetRingRedemption)() = nullptr;
    // Whether the behaviour is an optional brick's, which the end-of-round
    // tally turns into points.
    bool (*isOptionalBrick)(CSpriteAI* ai) = nullptr;
    // The list "BrickStyleSheet".
    TrackedVirtualArray* (*styleSheetList)() = nullptr;
};

void Brick_SetHooks(const BrickHooks& hooks);
const BrickHooks& Brick_GetHooks();

void BrickHooks_ShowAllAndBeginPlay();
void BrickHooks_ResetRingRedemption();
// False without the hook.
bool BrickHooks_IsOptionalBrick(CSpriteAI* ai);
// The hooked list; without the hook, a list that never holds an item.
TrackedVirtualArray& BrickHooks_StyleSheetList();
