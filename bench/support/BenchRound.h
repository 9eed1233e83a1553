#pragma once
// A round of 15 x 20 bricks 40 x 24 px apart, built in code on a playfield
// of its own with a one-sheet data folder ("Play/Wall", style 1): what the
// editor's benchmarks place and move.
#include <filesystem>

#include "game/play/Playfield.h"
#include "game/rounds/CBrickLayout.h"

struct BenchRound
{
    BenchRound();
    ~BenchRound();
    BenchRound(const BenchRound&) = delete;
    BenchRound& operator=(const BenchRound&) = delete;

    std::filesystem::path folder;
    CPlayfield field;
    CBrickLayout layout;
};
