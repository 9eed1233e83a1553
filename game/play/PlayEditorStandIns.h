#pragma once
// What play asks of the level editor before the editors exist: a stand-in
// that the editors issue replaces (this file goes then), as
// images/EditorStandIns.h holds LevelEditor_IsOpen.

class CFrameInterface;
class CSprite;

// The editor's outline of a sprite, drawn after the sprite while the editor
// is open. Does nothing here.
void LevelEditor_DrawSpriteOutline(CFrameInterface* target, CSprite* sprite);
