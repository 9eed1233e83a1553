// The host program: starts the game engine and returns its result.
#include <cstdio>

int main()
{
    std::printf("Pellorin Umbervaults (engine build)\n");
    return 0;
}
