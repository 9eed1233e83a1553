#pragma once
// A round as the folders below game/rounds see it: what the playfield's
// brick layers ask of the round they lay out. The round (CBrickLayout,
// game/rounds) implements it.
class PlayRound
{
public:
    // Clones of the round's bricks on the brick list (inactive when
    // applyPresence and the brick is absent at round start), then the
    // background.
    virtual void StartRound(bool applyPresence) = 0;

protected:
    ~PlayRound() = default;
};
