#pragma once
// Runs play in-process, headless and repeatable, for tests and the
// playtest tool: a scene (or a round of "Rounds") laid out as round start
// and serve lay it out, a fake clock, seeded generators, scripted or
// automatic input, and per update a hash of the play state.
//
// Options: --data DIR, --work DIR, --depth 16|32, --difficulty N, --seed N,
// --scene ballbox|bricks or --round-name NAME or --roundset NAME and/or
// --round N, --detail 0|1|2, --balls N, --script FILE, --autopilot,
// --updates N, --draw, --trace FILE, --json, --lists, --dump-frame N
// FILE.tga; --menu (the whole game, below); --game. --lists prints after the run
// each list's sprites: behaviour class, brick name, integer position,
// active.
// The run plays in the work folder ("Stats.dat", "Roundsets.dat", the
// settings; a new temporary folder unless given) from a copy of the data
// folder made there. --roundset and --round start a new game of the set
// (the player's selected one without --roundset) from the round (0 without
// --round), its bricks laid out by the brick layer. With --game that game
// is started through the game object instead (its start-up, then
// StartNewGame, each update UpdateFrame (1/60 s) and DrawFrame;
// --dump-frame writes the game's draw frame); it plays in a folder of its
// own, --work and --draw aside.
// Script lines: "UPDATE mouse X", "UPDATE shoot", "UPDATE autopilot on|off",
// "UPDATE drop-ball" (the first ball falls below the play area), '#'
// comments.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

struct PlayDriverSummary
{
    uint32_t seed = 0;
    uint32_t updates = 0;
    uint32_t score = 0;
    uint32_t bricksDestroyed = 0;
    uint32_t bricksLeft = 0; // those a round needs destroyed
    uint32_t ballsInPlay = 0;
    uint32_t ballsOut = 0;
    uint64_t finalHash = 0;
    uint32_t roundsCompleted = 0;
    int32_t roundIndex = 0; // -1: a round of the round list
    uint32_t spareBalls = 0;
    uint32_t ballsLost = 0;
    bool gameOver = false;
    uint32_t endOfGameRuns = 0;
    uint32_t statsSaves = 0; // "Stats.dat" written during the updates
    bool completedGameScreen = false;
};

class CControlSet;
class CDirtyRectFrame;
class CPlayfield;

// One run's world: the session set up and the scene laid out as the options
// say, updated (script, autopilot, controls, playfield, sounds) and drawn
// one step at a time. Benchmarks use it; PlayDriver_Run runs it.
class PlayDriverWorld
{
public:
    // Null, the reason in err, for bad options.
    static std::unique_ptr<PlayDriverWorld> Create(const std::vector<std::string>& args, std::ostream& err);
    ~PlayDriverWorld();

    void Update();
    // Draws the playfield into the world's 800 x 600 frame and returns it.
    CDirtyRectFrame& Draw();
    // The state hash, as of the last UpdateHash.
    void UpdateHash();
    uint64_t GetHash() const;
    CPlayfield& Field();

private:
    friend int PlayDriver_Run(const std::vector<std::string>&, std::ostream&, std::ostream&, PlayDriverSummary*);
    PlayDriverWorld();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The data folder the build generates; empty when unknown.
void PlayDriver_SetDefaultDataFolder(const std::string& folder);

// The run of the whole game object that "--menu" asks for: start-up as the
// program runs it, then the main menu, each update UpdateFrame (1/60 s) and
// DrawFrame. Its options: --data, --depth 16|32, --detail 0..2 (written as
// "Background Detail Level", 2 unless given), --seed (after start-up),
// --updates, --dump-frame N FILE.tga (the game's draw frame).
int PlayDriver_RunMenu(const std::vector<std::string>& args, std::ostream& err);

// The options a game-object run reads (the others are accepted and left).
struct PlayDriverGameOptions
{
    std::string data;
    uint32_t depth = 16;
    uint32_t detail = 2;
    uint32_t seed = 1;
    uint32_t updates = 0;
    uint32_t dumpUpdate = 0;
    std::string dumpFile;
};
// False, the reason in err, for bad options.
bool PlayDriver_ParseGameOptions(const std::vector<std::string>& args, PlayDriverGameOptions* out, std::ostream& err);

class CBrickGame;
// That run's game object, started and in the main menu; one step moves the
// clock a sixtieth of a second, then updates and draws. Benchmarks use it.
class PlayDriverGame
{
public:
    // Null, the reason in err, for bad options.
    static std::unique_ptr<PlayDriverGame> Create(const std::vector<std::string>& args, std::ostream& err);
    ~PlayDriverGame();
    CBrickGame& Game();
    void Step();

private:
    friend int PlayDriver_RunMenu(const std::vector<std::string>&, std::ostream&);
    PlayDriverGame();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The driver's "bricks" scene on a playfield: the ship holding a served
// ball, 15 x 10 normal bricks (when that type exists) and extraBalls balls in
// flight.
void PlayDriver_LayOutBricksScene(CPlayfield& field, CControlSet& controls, uint32_t extraBalls);

// Runs with the arguments (without the program name); what --json and the
// errors say goes to out and err. The status: 0, or 2 for bad input (no
// update run). A missing data item is the list's fatal report (status 255).
int PlayDriver_Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   PlayDriverSummary* summary = nullptr);
