/*
 * Holds one shared flag, false at start, that callers read and set.
 */
#include "images/LevelEditorState.h"

namespace
{
bool g_levelEditorOpen = false;
} // namespace

bool LevelEditor_IsOpen()
{
    return g_levelEditorOpen;
}

void LevelEditor_SetOpen(bool open)
{
    g_levelEditorOpen = open;
}
