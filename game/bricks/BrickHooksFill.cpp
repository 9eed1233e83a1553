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
    Brick_Hooks().showAllAndBeginPlay = &CBrickLayer::ShowAllAndBeginPlay;
    Brick_Hooks().resetRingRedemption = &ResetRingRedemption;
    Brick_Hooks().isOptionalBrick = &IsOptionalBrick;
    Brick_Hooks().styleSheetList = &StyleSheetListOfSheets;
}
