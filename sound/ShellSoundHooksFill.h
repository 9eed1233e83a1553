#pragma once
// Fills the shell's sound hooks (shell/ShellSoundHooks.h) with the sound
// system, the saved sound settings, the sound list and the music stream.
void InstallShellSoundHooks();
