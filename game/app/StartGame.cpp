/*
 * Runs three start-up steps in order and returns the shell's own result.
 */
#include "game/app/StartGame.h"

#include "game/app/EngineHooks.h"
#include "platform/Process.h"
#include "shell/StartGame.h"

int StartGame(int parameter)
{
    InstallEngineHooks();
    Process_TakeOwnCommandLine();
    return Shell_Start(parameter);
}
