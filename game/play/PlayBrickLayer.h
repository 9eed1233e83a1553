#pragma once
// The machine that lays a round's bricks out, as the playfield drives it:
// the playfield takes the general object "Brick Layer" and runs it through
// these operations. The machines (CBrickLayer, game/bricks) implement it.
class CFrameInterface;
class PlayRound;

class PlayBrickLayer
{
public:
    // Begins laying the round out (null: only the bricks already hidden).
    virtual void Start(PlayRound* layout) = 0;
    // One 1/60-second step.
    virtual void Update() = 0;
    virtual void Draw(CFrameInterface* target) = 0;
    virtual bool IsBusy() = 0;
    // Stops at once, shows the bricks and puts the ball in play; nothing
    // while idle.
    virtual void Finish() = 0;

protected:
    ~PlayBrickLayer() = default;
};
