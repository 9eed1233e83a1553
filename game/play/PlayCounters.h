#pragma once
// Counts of play events that no list or statistic keeps, for the play
// driver's summary. The playfield holds one set, counted from its making.
#include <cstdint>

struct PlayCounters
{
    uint32_t powerUpsDropped = 0;   // sprites CPlayfield::DropPowerUp made
    uint32_t powerUpsCollected = 0; // calls of CPowerUpBase::OnCollected
    uint32_t shotsFired = 0;        // shot sprites appended to list 2, the ball laser's too
    uint32_t specialBalls = 0;      // power-ups that gave the balls a plug-in (fire, rail, acid, bomb ball, ...)
};
