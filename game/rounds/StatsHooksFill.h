#pragma once
// Fills the player statistics' hooks (game/play/StatsHooks.h) with the list
// "Round Sets".
void InstallStatsHooks();
