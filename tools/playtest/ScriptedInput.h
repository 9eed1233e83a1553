#pragma once
// A run's input: each update the script's lines for it, then the autopilot.
#include <cstddef>
#include <cstdint>
#include <iosfwd>

class CPlayfield;

namespace Playtest
{
struct Options;

// What the scripted and automatic input carries from one update to the next.
struct InputState
{
    bool autopilot = false;
    bool releaseShoot = false; // the shot's key goes up in the next update
    size_t nextLine = 0;
};

// The "PowerUp" items the script's activate and drop lines name, found
// once the game has started (start-up loads the list): false, with the
// script's file and line in err, for a name the list lacks.
bool FindScriptPowerUps(Options* o, std::ostream& err);

struct ScriptLine;

// The line's platform events queued, when it is input a player gives (a
// key, text, the pointer, a button, the wheel): false for other lines.
bool InjectInputLine(const ScriptLine& line);

// The update's input: the script's lines for it, then the autopilot.
void ApplyInput(const Options& o, InputState& input, CPlayfield& field, uint32_t update);
} // namespace Playtest
