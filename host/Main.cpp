// The host program: starts the game engine and returns its result.
#include "game/app/EngineHooks.h"
#include "platform/Process.h"
#include "shell/StartGame.h"

int main(int argc, char** argv)
{
    InstallEngineHooks();
    Process_SetCommandLine(argc, argv);
    return StartGame(0);
}
