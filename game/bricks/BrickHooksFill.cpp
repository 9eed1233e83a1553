#include "game/bricks/BrickHooksFill.h"

#include "game/bricks/CBrickLayer.h"
#include "game/play/BrickHooks.h"

void InstallBrickHooks()
{
    Brick_Hooks().showAllAndBeginPlay = &CBrickLayer::ShowAllAndBeginPlay;
}
