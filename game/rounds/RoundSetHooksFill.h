#pragma once
// Fills the round sets' hooks (game/stats/RoundSetHooks.h) with the list
// "Round Sets" and the current set's answers.
void InstallRoundSetHooks();
