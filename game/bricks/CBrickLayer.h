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
#include "objects/ObjectWatchers.h"

class CSprite;

// What a plotter or an arm is doing.
enum BrickLayerState : uint32_t
{
    kLayerIdle = 0,
    kLayerMoving = 1,
    kLayerPlacing = 2,
};

// The brick a machine has chosen to lay next, named by its brick behaviour
// and found on the playfield's brick list at each use. A brick destroyed on
// its way is let go as it goes: no freed address is kept or compared, so a
// brick that comes to stand at the same address is never taken for it.
class ChosenBrick final : public ObjectWatcher
{
public:
    ChosenBrick() = default;
    // The sprite's brick; none for null or a sprite that is no brick.
    void Choose(CSprite* sprite);
    void Reset()
    {
        m_brick = nullptr;
        m_chosen = false;
    }
    // The chosen brick's sprite while it stands on the brick list, else null.
    CSprite* Sprite() const;
    // A brick was chosen and has since gone or left the brick list.
    bool Lost() const { return m_chosen && !Sprite(); }
    void ObjectGoing(CObject* object) override;

private:
    const CObject* m_brick = nullptr;
    bool m_chosen = false;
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
    // The sound and the brick showing itself.
    static void ShowLaidBrick(CSprite* sprite);
    // Shows every hidden brick flagged "Spawned by Brick Layer", then the
    // playfield serves the first ball.
    static void ShowAllAndBeginPlay();
};
