#pragma once
// What play asks of the level editor before the editors exist: a stand-in
// that the editors issue replaces (this file goes then), as
// images/EditorStandIns.h holds LevelEditor_IsOpen.

class CFrameInterface;
class CSprite;

// The editor's outline of a sprite, drawn after the sprite while the editor
// is open. Does nothing here.
void LevelEditor_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite);

// Set while the level editor lays out the bricks of a round; random frame
// phases are then 0, so layouts look the same every time.
bool LevelEditor_IsPlacing();
void LevelEditor_SetPlacing(bool placing);
