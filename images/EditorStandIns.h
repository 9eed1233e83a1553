#pragma once
// What drawing asks of the editors before they exist in the engine: a
// small stand-in that the real editor replaces.

// True while the level editor window exists; false until the editor sets it.
bool LevelEditor_IsOpen();
void LevelEditor_SetOpen(bool open);
