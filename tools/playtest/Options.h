#pragma once
// A run's options, as the command line gives them.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/stats/CStats.h"
#include "tools/playtest/RandomInput.h"
#include "tools/playtest/Script.h"

namespace Playtest
{
struct Options
{
    std::string data;
    std::string overlay; // copied over the run's copy of the data when given
    uint32_t depth = 16;
    uint32_t difficulty = kNormalDifficulty;
    uint32_t seed = 1;
    std::string scene = "ballbox";
    bool sceneGiven = false;
    std::string roundName; // in place of the scene when given
    std::string work;      // empty: a new temporary folder
    std::string roundSet;  // with round: a new game in place of the scene
    uint32_t round = 0;
    bool roundSetGiven = false;
    uint32_t detail = 2;
    uint32_t balls = 0;
    std::string script;
    bool autopilot = false;
    uint32_t updates = 0;
    uint32_t stopAfterRounds = 0; // 0: run every update
    bool draw = false;
    std::string trace;
    bool json = false;
    bool lists = false;
    uint32_t dumpUpdate = 0;
    std::string dumpFile;
    std::vector<ScriptLine> lines;
    std::filesystem::path workPath; // absolute, made by PrepareWorkFolder
    bool ownsWork = false;          // a temporary folder, removed at the end
    bool menu = false;              // the whole game in its main menu
    std::string record;             // whole games: "!" at update 1 and after the last, the demo copied here
    std::string playDemo;           // whole games: copied to the player's "Demo.Demo", "@" at update 1
    bool attract = false;           // with --menu: "#" at update 1 and after each return to the menu
    bool answerBoxes = false;       // whole games: the front message box answered (Return) at each update
    std::string failSave;           // a file name whose saves fail at the write
    bool loadEveryItem = false;     // after start-up, every item of every registered list read
    bool randomInput = false;       // a seeded random stream of a player's input (implies menu)
    RandomStart randomStart = RandomStart::kMenu;
    std::string randomLog; // each random event written here as a script line

    // The main menu or a new game, which the game object runs; else a scene
    // or a round by name on the bare playfield.
    bool WholeGame() const { return menu || roundSetGiven; }
};

// What --help prints.
extern const char* const kUsage;

// False, the reason in err, for options a run cannot start with; the
// script, when one is given, read into o->lines.
bool ParseOptions(const std::vector<std::string>& args, Options* o, std::ostream& err);
} // namespace Playtest
