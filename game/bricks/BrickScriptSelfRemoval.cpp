/*
 * Ends the brick a plug-in sits on, in one of two ways. Two of the plug-ins call the brick's
 * Destroy, which runs its normal destruction behaviour, one unconditionally and one after
 * comparing the collision bounds with the playfield. The third marks the brick's sprite dead and
 * leaves the removal to the playfield. None of them keeps state between updates: each Update works
 * from m_Brick alone, so the test is made afresh every time and no Start is needed first.
 */
#include "game/bricks/BrickScriptSelfRemoval.h"

#include "foundation/FrameRect.h"
#include "foundation/Polygon2D.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/CLayeredSprite.h"

IMPLEMENT_CLASS(CBrickPlugInDestroySelf, CBrickPlugIn, 1.0f, &CBrickPlugInDestroySelf::RegisterProperties);

void CBrickPlugInDestroySelf::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
    info.SetDescription("Destroys the brick with its normal destruction behaviour (a power-up brick still drops its "
                        "power-up). Cannot destroy indestructible bricks such as ball deflectors and teleporters.");
}

CBrickPlugInDestroySelf::CBrickPlugInDestroySelf()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInDestroySelf::~CBrickPlugInDestroySelf()
{
    DestructOwnPropertyValues();
}

// A brick that refuses is asked again next update.
void CBrickPlugInDestroySelf::Update(PlugInUpdateInfo*)
{
    if (m_Brick)
        m_Brick->Destroy({});
}

IMPLEMENT_CLASS(CBrickPlugInDestroySelfIfOffScreen, CBrickPlugIn, 1.0f,
                &CBrickPlugInDestroySelfIfOffScreen::RegisterProperties);

void CBrickPlugInDestroySelfIfOffScreen::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
    info.SetDescription("Meant to run beside a movement that follows a leader brick: destroys the brick, with its "
                        "normal destruction behaviour, when that movement carries it off screen.");
}

CBrickPlugInDestroySelfIfOffScreen::CBrickPlugInDestroySelfIfOffScreen()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInDestroySelfIfOffScreen::~CBrickPlugInDestroySelfIfOffScreen()
{
    DestructOwnPropertyValues();
}

// A brick without a sprite, or a sprite without a collision polygon, has no bounds to test and is
// left alone.
void CBrickPlugInDestroySelfIfOffScreen::Update(PlugInUpdateInfo*)
{
    CLayeredSprite* sprite = m_Brick ? m_Brick->m_Sprite : nullptr;
    Polygon2D* polygon = sprite ? sprite->GetCollisionPolygon() : nullptr;
    if (!polygon)
        return;
    FrameRect bounds;
    // The bounds are taken at the sprite's present position, so a movement counts in this update
    // only if it has already run. One side is enough, and the comparisons are strict: a brick
    // whose left edge is at 626 stays, while one at 627 is destroyed.
    polygon->GetBoundsAt(sprite->m_Position, &bounds);
    // The playfield's rectangle (11, 10)-(626, 600).
    if (bounds.right < 11 || bounds.left > 626 || bounds.bottom < 10 || bounds.top > 600)
        m_Brick->Destroy({});
}

IMPLEMENT_CLASS(CBrickPlugInDeleteSelf, CBrickPlugIn, 1.0f, &CBrickPlugInDeleteSelf::RegisterProperties);

void CBrickPlugInDeleteSelf::RegisterProperties(CClassInfo& info)
{
    info.SetCategory("Script");
    info.SetDescription("Removes the brick without any destruction behaviour.");
}

CBrickPlugInDeleteSelf::CBrickPlugInDeleteSelf()
{
    ConstructOwnPropertyValues();
}

CBrickPlugInDeleteSelf::~CBrickPlugInDeleteSelf()
{
    DestructOwnPropertyValues();
}

// The playfield deletes dead sprites after its update.
void CBrickPlugInDeleteSelf::Update(PlugInUpdateInfo*)
{
    // Only the flag is set here, so the brick and its sprite still exist for whatever runs later
    // in the same update. The OR keeps the sprite's other flags and makes repeated calls harmless.
    if (m_Brick && m_Brick->m_Sprite)
        m_Brick->m_Sprite->m_Flags |= CSprite::SPRITE_DEAD;
}
