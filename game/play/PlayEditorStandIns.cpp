#include "game/play/PlayEditorStandIns.h"

namespace
{
bool g_placing = false;
} // namespace

void LevelEditor_DrawSpriteOutline(CFrameInterface*, CSprite*) {}

bool LevelEditor_IsPlacing()
{
    return g_placing;
}

void LevelEditor_SetPlacing(bool placing)
{
    g_placing = placing;
}
