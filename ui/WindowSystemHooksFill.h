#pragma once
// Fills the game base's window-system hooks (shell/WindowSystemHooks.h) with
// the toolkit's screen window, default font and resource lists.
void InstallWindowSystemHooks();
