#pragma once
// A brick layer that is busy while a test says so and counts its calls;
// finishing makes it idle.
#include "game/bricks/CBrickLayer.h"

class TestBrickLayer : public CBrickLayer
{
public:
    void Start(PlayRound*) override
    {
        ++starts;
        busy = true;
    }
    void Update() override { ++updates; }
    void Draw(CFrameInterface*) override { ++draws; }
    bool IsBusy() override { return busy; }
    void Finish() override
    {
        ++finishes;
        busy = false;
    }

    bool busy = false;
    int starts = 0;
    int updates = 0;
    int draws = 0;
    int finishes = 0;
};
