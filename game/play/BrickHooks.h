#pragma once
// What the playfield asks of the bricks, which live above it (game/bricks):
// filled at start-up by InstallBrickHooks (game/bricks/BrickHooksFill.h,
// called by InstallEngineHooks); an empty entry does nothing.
struct BrickHooks
{
    // Shows every hidden brick flagged "Spawned by Brick Layer", then the
    // game's playfield serves the first ball (a round laid out at once).
    void (*showAllAndBeginPlay)() = nullptr;
};

BrickHooks& Brick_Hooks();

void BrickHooks_ShowAllAndBeginPlay();
