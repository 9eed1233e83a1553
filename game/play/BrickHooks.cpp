/*
 * Keeps one table of function pointers and calls through it, testing each pointer first. Setting
 * the hooks replaces the whole table, so entries left null in the new one are switched off.
 */
#include "game/play/BrickHooks.h"

#include "objects/VirtualArrayOf.h"

namespace
{
// constinit has the table ready before dynamic initialisation starts.
constinit BrickHooks s_brickHooks;
} // namespace

void Brick_SetHooks(const BrickHooks& hooks)
{
    s_brickHooks = hooks;
}

const BrickHooks& Brick_GetHooks()
{
    return s_brickHooks;
}

void BrickHooks_ShowAllAndBeginPlay()
{
    if (s_brickHooks.showAllAndBeginPlay)
        s_brickHooks.showAllAndBeginPlay();
}

void BrickHooks_ResetRingRedemption()
{
    if (s_brickHooks.resetRingRedemption)
        s_brickHooks.resetRingRedemption();
}

bool BrickHooks_IsOptionalBrick(CSpriteAI* ai)
{
    return s_brickHooks.isOptionalBrick && s_brickHooks.isOptionalBrick(ai);
}

TrackedVirtualArray& BrickHooks_StyleSheetList()
{
    return s_brickHooks.styleSheetList ? *s_brickHooks.styleSheetList() : EmptyObjectList();
}
