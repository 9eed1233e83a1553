#pragma once
// Fills the bricks' hooks for the playfield (game/play/BrickHooks.h).
void InstallBrickHooks();
