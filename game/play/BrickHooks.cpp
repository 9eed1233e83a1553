#include "game/play/BrickHooks.h"

#include "objects/VirtualArrayOf.h"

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

void BrickHooks_ResetRingRedemption()
{
    if (Brick_Hooks().resetRingRedemption)
        Brick_Hooks().resetRingRedemption();
}

bool BrickHooks_IsOptionalBrick(CSpriteAI* ai)
{
    return Brick_Hooks().isOptionalBrick && Brick_Hooks().isOptionalBrick(ai);
}

TrackedVirtualArray& BrickHooks_StyleSheetList()
{
    return Brick_Hooks().styleSheetList ? *Brick_Hooks().styleSheetList() : EmptyObjectList();
}
