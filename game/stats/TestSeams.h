#pragma once
// The entry points of game/stats that only tests, tools and benchmarks use.
// Only tests/, tools/ and bench/ include this header (and the sources of
// game/stats that define it); the game never calls these.
class CStats;

// ---- game/stats/CStats.h ----------------------------------------------------------
// Puts stats in place of the run's statistics (null: back to them); the
// caller keeps it. Tests and the play driver play without "Stats.dat" this
// way.
void OverrideStats(CStats* stats);
