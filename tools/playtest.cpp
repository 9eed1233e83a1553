// Runs play headless and repeatable: see tools/playtest/PlayDriver.h for the
// options. The data folder defaults to the build's generated one.
#include <iostream>
#include <string>
#include <vector>

#include "game/app/EngineHooks.h"
#include "tools/playtest/PlayDriver.h"

int main(int argc, char** argv)
{
    InstallEngineHooks();
#ifdef PELLORIN_GAME_DATA_DIR
    PlayDriver_SetDefaultDataFolder(PELLORIN_GAME_DATA_DIR);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return PlayDriver_Run(args, std::cout, std::cerr);
}
