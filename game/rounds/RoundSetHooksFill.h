#pragma once
// Fills the round sets' hooks (game/play/RoundSetHooks.h) with the list
// "Round Sets" and the current set's answers.
void InstallRoundSetHooks();
