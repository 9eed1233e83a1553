#pragma once
// Whether the level editor is open: drawing, the toolkit and play change
// how they behave while it is. The editor sets it as it opens and clears it
// as it closes; tests of the folders below the editors set it themselves.

bool LevelEditor_IsOpen();
void LevelEditor_SetOpen(bool open);
