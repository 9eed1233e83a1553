#pragma once
// Stand-in for the game base: the operations the entry point and the window
// procedure call on the game object, until the real game base replaces it.
// The shell owns the object and deletes it through its virtual destructor.

class GameBaseStandIn
{
public:
    virtual ~GameBaseStandIn() = default;

    virtual void SetForeground(bool /*foreground*/) {}
    virtual bool RunsInBackground() { return false; }
    // One timed main-loop step; the result tells whether it ran an update.
    virtual bool RunFrame() { return true; }
    // Chooses between the game's cursor and the system arrow.
    virtual void SetGameCursor(bool /*foreground*/) {}
    // The draw slot: draws the game and the window tree.
    virtual void Draw() {}
    virtual void ResetFrameTimers() {}
};

// Null when there is no game object.
GameBaseStandIn* GetGameObject();
// Takes ownership; deletes the previous object.
void SetGameObject(GameBaseStandIn* game);
// Deletes the game object and clears the pointer.
void DeleteGameObject();

// Set once the process has begun to end.
bool IsShuttingDown();
void SetShuttingDown(bool shuttingDown);

// Stand-in for the game set-up that the entry point runs (splash, game
// object, start-up, main menu). The default makes a plain stand-in game
// object; tests put their own in place. Returns the previous function.
using RunGameFunction = void (*)();
RunGameFunction SetRunGameStandIn(RunGameFunction function);
void RunGame();
