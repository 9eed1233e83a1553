#include "game/play/BrickHooks.h"

BrickHooks& Brick_Hooks()
{
    static constinit BrickHooks hooks;
    return hooks;
}

void BrickHooks_ShowAllAndBeginPlay()
{
    if (Brick_Hooks().showAllAndBeginPlay)
        Brick_Hooks().showAllAndBeginPlay();
}
