#pragma once
// Fills the brick style sheets' hooks (game/bricks/StyleSheetHooks.h) with
// the backgrounds' folders.
void InstallStyleSheetHooks();
