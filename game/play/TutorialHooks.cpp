/*
 * Keeps the shared callback table and asks it anew at each query.
 */
#include "game/play/TutorialHooks.h"

TutorialHooks& Tutorial_Hooks()
{
    static constinit TutorialHooks hooks;
    return hooks;
}

CObject* TutorialHooks_CurrentPlayer()
{
    return Tutorial_Hooks().currentPlayer ? Tutorial_Hooks().currentPlayer() : nullptr;
}
