/*
 * Keeps the one process-wide placing flag, false until it is set.
 */
#include "game/play/EditorPlacement.h"

namespace
{

bool g_placing = false;

} // namespace

bool LevelEditor_IsPlacing()
{
    return g_placing;
}

void LevelEditor_SetPlacing(bool placing)
{
    g_placing = placing;
}
