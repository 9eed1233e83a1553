/*
 * Gives a ball an overlay and turns each brick it destroys into a new extra ball. The destroyed
 * brick supplies the starting place, the properties supply speed and spread, and the shared random
 * generator picks the direction. The finished sprite goes onto the playfield's list of extra balls
 * rather than the main ball list.
 */
#include "game/powerups/CBallConverterBall.h"

#include "foundation/R250Random.h"
#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CSpriteList.h"
#include "game/play/PlayAngles.h"
#include "game/play/Playfield.h"
#include "images/SequenceList.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"

IMPLEMENT_CLASS(CBallConverterBall, CBallPlugIn, 0.0f, &CBallConverterBall::RegisterProperties);

void CBallConverterBall::RegisterProperties(CClassInfo& info)
{
    using T = CBallConverterBall;
    info.AddProperty(new CListItemProperty("Overlay Sequence", Member(&T::m_OverlaySequence), &GetSequenceList(),
                                           kEditable, nullptr, {}, true));
    info.AddProperty(new CFloatProperty("Starting Speed", "Pixels/Sec", Member(&T::m_StartingSpeed), kEditable, 200.0f,
                                        {}, 0.0f, 0.0f, 1.0f));
    info.AddProperty(new CFloatProperty("Starting Angle", "Degrees", Member(&T::m_StartingAngle), kEditable, 45.0f, {},
                                        0.0f, 0.0f, 1.0f));
}

CBallConverterBall::CBallConverterBall()
{
    ConstructOwnPropertyValues();
}

CBallConverterBall::~CBallConverterBall()
{
    DestructOwnPropertyValues();
}

void CBallConverterBall::DrawOverlay(CFrameInterface* target)
{
    if (m_OverlaySequence != 0)
        DrawSequenceOnBall(target, m_OverlaySequence);
}

void CBallConverterBall::OnBrickDestroyed(PlayBrick* destroyed)
{
    // Everything is looked up before the first allocation, so an early return leaves nothing half
    // built.
    const CBrickBase* brick = GetBrickOf(destroyed);
    CPlayfield* field = GetPlayfield();
    if (!field || !brick || !brick->m_Sprite)
        return;
    auto* sprite = new CLayeredSprite();
    sprite->m_IntPosition = brick->m_Sprite->m_IntPosition;
    sprite->m_Position = brick->m_Sprite->m_Position;
    // Done after both positions are set, so the new sprite does not appear to have travelled from
    // its initial position.
    sprite->ResetPreviousPosition();
    const float spread = m_StartingAngle * (kPlayPi / 180.0f);
    // Speeds are stored per update at 60 updates a second, so 200 becomes about 3.33 pixels, and
    // positive y points down the screen. With the default 45 degrees the turn lies within 0.785
    // radians either way; at that limit the ball moves about 2.36 pixels sideways and 2.36 down.
    // An angle above 90 would let some balls start upward.
    Vector2D velocity{0.0f, m_StartingSpeed / 60.0f};
    RotateVector2D(&velocity, GameRandom.NextFloat(-spread, spread));
    sprite->m_Velocity = velocity;
    auto* ball = new CBallAI();
    ball->AttachToSprite(sprite, nullptr, true);
    ball->m_IsExtraBall = true;
    field->GetList(kListExtraBalls)->Append(sprite);
}
