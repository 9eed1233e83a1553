// The host program: starts the game engine and returns its result.
#include <cstdio>

#include "platform/Process.h"

int main(int argc, char** argv)
{
    Process_SetCommandLine(argc, argv);
    std::printf("Pellorin Umbervaults (engine build)\n");
    return 0;
}
