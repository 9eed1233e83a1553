#pragma once
// The one start-up step that fills every hooks table: the function pointers
// through which a lower folder asks a higher one (the shell asks the toolkit
// for its screen window and the sound layer for sounds, the object model asks
// the editors for rows, previews and dialogs, play asks for the level editor
// and the round sets, the bricks' style sheets for the backgrounds, the
// shell's entry point asks for the game). It lives here, in the highest
// folder, because only this folder knows every filler.
//
// It runs once before anything else: first in StartGame (the host's one
// call) and in the main of the tools, the test and the bench programs. It only stores pointers, so calling it again
// puts back whatever a test replaced.
void InstallEngineHooks();
