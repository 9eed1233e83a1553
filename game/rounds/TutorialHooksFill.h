#pragma once
// Fills the tutorial's hooks (game/play/TutorialHooks.h) with the current
// player of the statistics.
void InstallTutorialHooks();
