/*
 * Fills the table through which play code reaches the bricks and hands it over in a single
 * Brick_SetHooks call. Two local functions adapt a type test and a reference getter to the plain
 * function pointers it holds.
 */
#include "game/bricks/BrickHooksFill.h"

#include "game/bricks/CBrickCoin.h"
#include "game/bricks/CBrickLayer.h"
#include "game/bricks/CBrickOptional.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickHooks.h"

namespace
{
bool IsOptionalBrick(CSpriteAI* ai)
{
    return dynamic_cast<CBrickOptional*>(ai) != nullptr;
}

TrackedVirtualArray* StyleSheetListOfSheets()
{
    return &GetStyleSheetList();
}
} // namespace

void InstallBrickHooks()
{
    BrickHooks hooks;
    hooks.showAllAndBeginPlay = &CBrickLayer::ShowAllAndBeginPlay;
    hooks.resetRingRedemption = &ResetRingRedemption;
    hooks.isOptionalBrick = &IsOptionalBrick;
    hooks.styleSheetList = &StyleSheetListOfSheets;
    Brick_SetHooks(hooks);
}
