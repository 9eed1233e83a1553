#pragma once
// The game's two player actions and the bindings each player starts with.
#include <cstdint>

class CControlSet;

enum PlayerAction : uint32_t
{
    kActionShoot = 0,
    kActionTimeout = 1,
    kPlayerActionCount = 2
};

// A new control set for the player with the actions, the default bindings
// (kept as the set's defaults) and the player's saved bindings over them;
// player 0's set also becomes the window toolkit's input bindings. The
// caller owns the set.
CControlSet* SetDefaultControlBindings(uint32_t player);
