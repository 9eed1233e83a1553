#pragma once
// Stand-in until the level editor exists: whether its window is open. It is
// closed unless something (the editor, a test) says otherwise.
bool LevelEditor_IsOpen();
void LevelEditor_SetOpen(bool open);
