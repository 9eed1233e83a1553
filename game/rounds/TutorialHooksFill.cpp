/*
 * Gives the tutorial a function that asks the statistics for the current player each time.
 */
#include "game/rounds/TutorialHooksFill.h"

#include "game/play/TutorialHooks.h"
#include "game/rounds/CStats.h"

namespace
{
CObject* CurrentPlayerOfStats()
{
    return GetStats().GetCurrentPlayer();
}
} // namespace

void InstallTutorialHooks()
{
    Tutorial_Hooks().currentPlayer = &CurrentPlayerOfStats;
}
