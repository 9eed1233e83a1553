#pragma once
// Plays the sprite's own sequence once, at a rate in frames per update, and
// then lets the sprite die. A negative rate plays backwards from where the
// sprite's frame position stands. Not registered: nothing makes it by name.
#include "game/play/CSpriteAI.h"

class CAnimatedEffectAI : public CSpriteAI
{
public:
    explicit CAnimatedEffectAI(float rate);

    void Update(CSprite* sprite, uint32_t argument) override;
    void SyncWithDemoStream() override;

    float m_Rate;
    bool m_WholeFrames; // a rate of exactly 1.0 steps whole frames
};
