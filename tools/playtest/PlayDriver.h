#pragma once
// Runs play in-process, headless and repeatable, for tests and the
// playtest tool: the game object started as the program starts it, in a
// work folder of its own, on a fake clock that moves one sixtieth of a
// second per update, with seeded generators and scripted or automatic input;
// per update a hash of the play state.
//
// Options: --data DIR, --overlay DIR, --work DIR, --depth 16|32, --difficulty N, --seed N,
// --scene ballbox|bricks or --round-name NAME or --roundset NAME and/or
// --round N or --menu, --detail 0|1|2, --balls N, --script FILE,
// --autopilot, --updates N, --draw, --trace FILE, --json, --lists,
// --dump-frame N FILE.tga, --load-every-item, --fail-save NAME,
// --random-input SEED, --start menu|editor|own-set, --random-log FILE.
// --random-input plays the whole game from its main menu on a seeded stream
// of a player's input (tools/playtest/RandomInput.h); the game's Exit
// starts it again in the same work folder, and documents it opens go to an
// opener first on PATH that opens nothing.
// --load-every-item reads, after start-up, every item of every list the
// game set up, as the list reads it on first use. --lists prints after the run
// each list's sprites: behaviour class, brick name, integer position, active.
// --fail-save makes every save of a file of that name fail at the write, as a
// full disk would, after the writability checks passed.
// The run plays in the work folder (the settings with --depth and --detail,
// "Stats.dat", "Roundsets.dat", the user's store; a new temporary folder
// unless given) from a copy of the data folder made there, the --overlay
// folder (laid out as the data folder; names match whatever their case)
// copied over it; the game starts up, then the generators are seeded. A
// missing overlay folder is bad input.
// A scene (the default "ballbox", "bricks", or a round of "Rounds" by
// name) is laid out on the game's bare playfield, the game playing; each
// update runs the playfield (and with --draw draws it). --menu stays in the
// main menu; --roundset and --round start a new game of the set (the
// player's selected one without --roundset) from the round (0 without
// --round) as the main menu does. These two run the whole game: each update
// UpdateFrame and DrawFrame, --dump-frame writing the game's draw frame.
// Script lines: "UPDATE mouse X", "UPDATE shoot", "UPDATE autopilot on|off",
// "UPDATE drop-ball" (the first ball falls below the play area),
// "UPDATE activate NAME" (the "PowerUp" item activated as a main-menu button
// does: the item itself, the ship as collector, not quiet), "UPDATE drop
// NAME" (the item dropped as CPlayfield::DropPowerUp drops a given index,
// from a sprite at (ship x, 200) in no list), "UPDATE tutorial NAME" (the
// tutorial page of that name, as the game asks for a page by name; a last
// word "force" shows it again), "UPDATE ball X Y VX VY"
// (decimal numbers: the first ball of list 0, made with
// CPlayfield::CreateBall when the list is empty and released when the ship
// holds it, placed at (X, Y) moving (VX, VY) pixels per update, its previous
// position reset), '#' comments. NAME is the rest
// of the line, spaces and all; the names are looked up in "PowerUp" after
// start-up, and one the list lacks is bad input (the script's file and line
// said, no update run).
// --json gives the summary below (tutorial_pages: the pages whose window
// opened, from the interface trace); powerups_dropped, powerups_collected and
// shots_fired count what the playfield's counters (PlayCounters) counted
// during the updates; rings_this_round is the playfield's count of the
// round, rings_banked the current game's "Coins Collected", ship_starfish
// the ship's starfish and balls_with_starfish the list-0 balls carrying a
// plug-in of class "CBallPlugInStarFish"; special_balls counts the power-ups
// that gave the balls a plug-in (PlayCounters) and round_updates lists, per
// round completed, its index and the updates from the one that started it
// (or the run's start) to the one that completed it.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/playtest/RandomInput.h"

struct PlayDriverSummary
{
    uint32_t seed = 0;
    uint32_t updates = 0;
    uint32_t score = 0;
    uint32_t bricksDestroyed = 0;
    uint32_t bricksLeft = 0; // those a round needs destroyed
    uint32_t ballsInPlay = 0;
    uint32_t dissolving = 0; // bricks carrying an acid dissolve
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
    uint32_t ringsThisRound = 0;
    uint32_t ringsBanked = 0; // the current game's "Coins Collected"
    uint32_t shipStarfish = 0;
    uint32_t ballsWithStarfish = 0; // list-0 balls carrying a starfish
    uint32_t powerUpsDropped = 0;
    uint32_t powerUpsCollected = 0;
    uint32_t shotsFired = 0;
    uint32_t specialBalls = 0;
    std::vector<std::pair<int32_t, uint32_t>> roundUpdates; // round index and its updates, per round completed
    uint32_t demoFrames = 0;                                // updates whose draw played a frame of a demo
    uint32_t demoListenerCalls = 0;                         // ends of playback told to the game
    std::vector<std::string> demoSounds;                    // the sounds a demo's frames played, by name, sorted
    std::string gameState;                                  // "MainMenu", "Playing", "Interlude"
    std::vector<std::string> textBoxes;                     // the texts the timed text box was given, in order
    std::vector<std::string> tutorialPages;                 // the tutorial pages whose window opened, in order
    std::vector<std::string> windows;                       // the top-level windows opened from update 1 on, by title
    std::string frontWindow;                                // the screen window's first child's title at the end
    std::vector<std::pair<uint32_t, uint32_t>> newGames;    // difficulty and round of each new game
    uint32_t continuedGames = 0;
    std::vector<std::string> players; // names in statistics order
    std::string currentPlayer;
    std::vector<std::string> saved; // files object saves wrote under the data folder, relative to it
    bool attract = false;           // the three below are reported for attract runs only
    uint32_t commercialsStarted = 0;
    uint32_t residentKbFirst = 0;      // the process's size when the second commercial starts
    uint32_t residentKbLast = 0;       // and when the last one starts
    uint32_t activeSmoke = 0;          // smoke behaviours active after the run
    bool randomInput = false;          // the three below are reported for random streams only
    uint32_t randomEvents = 0;         // events the stream gave
    uint32_t gameStarts = 0;           // the game started, and again after each Exit
    Playtest::ReachCounts randomReach; // how often the editor's windows on one set were up, alone and together
};

class CBrickGame;
class CControlSet;
class CDirtyRectFrame;
class CPlayfield;

// One run's world: the game started and the run laid out as the options
// say, updated (script, autopilot, then the scene's playfield or the whole
// game) and drawn one step at a time. Benchmarks use it; PlayDriver_Run
// runs it.
class PlayDriverWorld
{
public:
    // Null, the reason in err, for bad options.
    static std::unique_ptr<PlayDriverWorld> Create(const std::vector<std::string>& args, std::ostream& err);
    ~PlayDriverWorld();

    // One sixtieth of a second.
    void Update();
    // A scene: the playfield drawn into the world's 800 x 600 frame; the
    // whole game: its draw frame, as the last update drew it.
    CDirtyRectFrame& Draw();
    // The state hash, as of the last UpdateHash.
    void UpdateHash();
    uint64_t GetHash() const;
    CPlayfield& Field();
    CBrickGame& Game();

private:
    friend int PlayDriver_Run(const std::vector<std::string>&, std::ostream&, std::ostream&, PlayDriverSummary*);
    PlayDriverWorld();
    // After the game's Exit, the game started again in the same work folder
    // (the windows it opened kept); false, the reason in err, when it does
    // not start.
    bool StartAgainAfterQuit(std::ostream& err);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The data folder the build generates; empty when unknown.
void PlayDriver_SetDefaultDataFolder(const std::string& folder);

// Rows of 15 normal bricks (when that type exists) on the "bricks" scene's
// 39.5 x 22 grid, centred in the play area's width; row 0 at the top.
void PlayDriver_LayBrickRows(CPlayfield& field, uint32_t firstRow, uint32_t rowCount);

// The driver's "bricks" scene on a playfield: the ship holding a served
// ball, 15 x 10 normal bricks (when that type exists) and extraBalls balls in
// flight.
void PlayDriver_LayOutBricksScene(CPlayfield& field, CControlSet& controls, uint32_t extraBalls);

// Runs with the arguments (without the program name); what --json and the
// errors say goes to out and err. The status: 0, or 2 for bad input (no
// update run); --help writes the options to out and runs nothing. A missing data item is the list's fatal report
// (status 255).
int PlayDriver_Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   PlayDriverSummary* summary = nullptr);
