// The host program: starts the game engine and returns its result.
#include "game/app/StartGame.h"

int main()
{
    return StartGame(0);
}
