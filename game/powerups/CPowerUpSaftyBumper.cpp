/*
 * Spawns one brick of the configured style at a fixed point and moves it up into place, after the
 * usual collection.
 */
#include "game/powerups/CPowerUpSaftyBumper.h"

#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CLayeredSprite.h"
#include "game/powerups/PowerUpTargets.h"
#include "objects/CListItemProperty.h"

IMPLEMENT_CLASS(CPowerUpSaftyBumper, CPowerUpBase, 0.0f, &CPowerUpSaftyBumper::RegisterProperties);

void CPowerUpSaftyBumper::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Brick to Spawn", Member(&CPowerUpSaftyBumper::m_BrickToSpawn),
                                           &GetStyleSheetList(), CPropertyDescriptor::kEditorEditable, nullptr, {},
                                           true));
}

CPowerUpSaftyBumper::CPowerUpSaftyBumper()
{
    ConstructOwnPropertyValues();
}

CPowerUpSaftyBumper::~CPowerUpSaftyBumper()
{
    DestructOwnPropertyValues();
}

void CPowerUpSaftyBumper::Activate(const PowerUpActivation& activation)
{
    Collect(activation, kActivationSound);
    CPlayfield* field = GetPlayfield();
    if (!field || PowerUps_RoundIsComplete())
        return;
    // Created only after the field and round checks, so the early return above has no sprite to
    // free.
    CLayeredSprite* sprite = GetStyleSheetList().CreateBrickSprite(m_BrickToSpawn);
    if (!sprite)
        return;
    sprite->SetPosition({kStartX, kStartY});
    field->GetList(kListBricks)->Append(sprite);
    // The brick is already in the brick list when it moves, from y 605 up to 595. A sprite without
    // a brick behaviour stays at 605.
    if (CBrickBase* brick = GetBrickOfSprite(sprite))
        brick->MoveWithCollision({0.0f, kRise}, true, true, nullptr);
}
