/*
 * Gives callers of the editor's outline a body that leaves target and sprite untouched.
 */
#include "game/play/PlayEditorStandIns.h"

void LevelEditor_DrawSpriteOutline(CFrameInterface*, CSprite*) {}
