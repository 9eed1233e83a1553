#pragma once
// The machine that lays a round's bricks out on the empty playfield before
// the first ball is served. The data decides which machine runs: the
// playfield takes the general object "Brick Layer" and drives it through
// PlayBrickLayer's operations. While it is busy the bricks it has yet to lay stay
// hidden, no brick script runs and no ball is in play; when it is done (or
// cut short) every remaining brick shows and the first ball is served.
#include <cstdint>
#include <functional>

#include "game/play/PlayBrickLayer.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"

class CSprite;

// What a plotter or an arm is doing.
enum BrickLayerState : uint32_t
{
    kLayerIdle = 0,
    kLayerMoving = 1,
    kLayerPlacing = 2,
};

class CBrickLayer : public CObject, public PlayBrickLayer
{
    DECLARE_CLASS(CBrickLayer)
public:
    CBrickLayer();
    ~CBrickLayer() override;

    // A brick this machine lays: on the brick list, hidden, flagged
    // "Spawned by Brick Layer" and absent at round start.
    static bool IsWaitingToBeLaid(CSprite* sprite);
    // The brick waiting to be laid whose cost is lowest (the first of
    // equals); a cost of 1e10 or more never wins. Null when none does.
    static CSprite* FindCheapestWaitingBrick(const std::function<float(const CSprite&)>& cost);
    // Whether the sprite is still on the playfield's brick list: the brick
    // being laid may have been destroyed and deleted, or cleared away,
    // between updates, so the sprite itself is never read.
    static bool IsOnBrickList(const CSprite* sprite);
    // The sound and the brick showing itself.
    static void ShowLaidBrick(CSprite* sprite);
    // Shows every hidden brick flagged "Spawned by Brick Layer", then the
    // playfield serves the first ball.
    static void ShowAllAndBeginPlay();
};
