#pragma once
// The game object a run plays on, in the run's work folder.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "platform/TestSeams.h"
#include "platform/ScopedEnvironment.h"

class CBrickGame;

namespace Playtest
{
struct Options;

// The game's, the ambience's, the lightning's and the shared generators
// seeded alike.
void SeedGenerators(uint32_t seed);

// The game object a run plays on, started as the program starts it: in the
// work folder (the settings, "Stats.dat", the user's store, the copy of the
// data), headless, on a clock that moves only when an update moves it. Its
// end is the program's exit: the exit saves land in the work folder, then
// everything is put back as it was.
class GameSession
{
public:
    explicit GameSession(const Options& o);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, the reason in err, when the game cannot start.
    bool Start(const Options& o, std::ostream& err);

    CBrickGame& Game() { return *m_game; }

    // One sixtieth of a second of game time.
    void Tick();

    // The end leaves the work folder in place, for the game started again.
    void KeepWorkFolder() { m_ownsWork = false; }
    // Whether the game asked to end the program (its Exit).
    bool QuitAsked() const;

private:
    FakeClock m_clock;
    ScopedClockSource m_clockSource;
    std::filesystem::path m_work;
    bool m_ownsWork;
    std::string m_previousSettings;
    std::filesystem::path m_previousFolder;
    ScopedEnvironment m_environment;
    bool m_window = false;
    CBrickGame* m_game = nullptr;
};
} // namespace Playtest
