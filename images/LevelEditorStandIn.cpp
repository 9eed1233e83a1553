/*
 * Keeps one program-wide flag, initially false, with its getter and setter.
 */
#include "images/LevelEditorStandIn.h"

namespace
{
bool s_open = false;
}

bool LevelEditor_IsOpen()
{
    return s_open;
}

void LevelEditor_SetOpen(bool open)
{
    s_open = open;
}
