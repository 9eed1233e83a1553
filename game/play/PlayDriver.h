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
// FILE.tga. --lists prints after the run each list's sprites: behaviour
// class, brick name, integer position, active.
// The run plays in the work folder ("Stats.dat", "Roundsets.dat", the
// settings; a new temporary folder unless given) from a copy of the data
// folder made there. --roundset and --round start a new game of the set
// (the player's selected one without --roundset) from the round (0 without
// --round), its bricks laid out by the brick layer.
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

// Runs with the arguments (without the program name); what --json and the
// errors say goes to out and err. The status: 0, or 2 for bad input (no
// update run). A missing data item is the list's fatal report (status 255).
int PlayDriver_Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   PlayDriverSummary* summary = nullptr);
