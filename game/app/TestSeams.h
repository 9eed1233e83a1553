#pragma once
// The entry points of game/app that only tests, tools and benchmarks use:
// what puts the game object's process-wide state back between runs, and what
// lets a test or the play driver watch it. Only tests/, tools/ and bench/
// include this header (and the sources of game/app that define it); the game
// never calls these.
#include <cstdint>

// ---- game/app/CBrickGame.h --------------------------------------------------------
// Forgets the loading feedback's last pass and frame.
void ResetLoadingFeedback();
// The frame the loading feedback showed last (UINT32_MAX: none yet), and
// how often it passed its time test.
uint32_t LoadingFeedbackShownFrame();
uint32_t LoadingFeedbackPasses();

// Puts the typed codes' switches back.
void ResetTypedCodeSwitches();

// Told of every game the game object starts: (false, difficulty, round) for
// a new game, (true, 0, 0) for a continued one. Null: nobody. Returns the
// previous one.
using BrickGameStartObserver = void (*)(bool continued, uint32_t difficulty, uint32_t roundIndex);
BrickGameStartObserver BrickGame_SetGameStartObserver(BrickGameStartObserver observer);
