#include "shell/GameBaseStandIn.h"
#include "shell/ScreenStandIn.h"
#include "shell/SoundSystemStandIn.h"

namespace {

GameBaseStandIn* g_game = nullptr;
bool g_shuttingDown = false;

void DefaultRunGame()
{
    SetGameObject(new GameBaseStandIn);
}

RunGameFunction g_runGame = DefaultRunGame;

} // namespace

GameBaseStandIn* GetGameObject()
{
    return g_game;
}

void SetGameObject(GameBaseStandIn* game)
{
    if (game == g_game)
        return;
    delete g_game;
    g_game = game;
}

void DeleteGameObject()
{
    GameBaseStandIn* game = g_game;
    g_game = nullptr;
    delete game;
}

bool IsShuttingDown()
{
    return g_shuttingDown;
}

void SetShuttingDown(bool shuttingDown)
{
    g_shuttingDown = shuttingDown;
}

RunGameFunction SetRunGameStandIn(RunGameFunction function)
{
    RunGameFunction previous = g_runGame;
    g_runGame = function ? function : DefaultRunGame;
    return previous;
}

void RunGame()
{
    g_runGame();
}

bool ScreenStandIn::SetDefaultMode(bool fullScreen)
{
    ++m_modeRequests;
    if (fullScreen ? m_failFullScreen : m_failWindowed)
        return false;
    m_fullScreen = fullScreen;
    return true;
}

ScreenStandIn& GetScreen()
{
    static ScreenStandIn screen;
    return screen;
}

void SoundSystemStandIn::StopAllSounds()
{
    ++m_stopAllSounds;
    if (m_observer)
        m_observer();
}

SoundSystemStandIn& GetSoundSystem()
{
    static SoundSystemStandIn sound;
    return sound;
}
