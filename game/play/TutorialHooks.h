#pragma once
// What the tutorial asks of the player statistics, which live above play
// (game/rounds): filled at start-up by InstallTutorialHooks
// (game/rounds/TutorialHooksFill.h, called by InstallEngineHooks); tests may
// put their own answer in and call that again. A null entry answers that
// there is no current player.
class CObject;

struct TutorialHooks
{
    // The object that carries the current player's "Tutorial History"; null
    // without a current player.
    CObject* (*currentPlayer)() = nullptr;
};

TutorialHooks& Tutorial_Hooks();

CObject* TutorialHooks_CurrentPlayer();
