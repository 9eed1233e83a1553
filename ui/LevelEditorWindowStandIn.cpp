#include "ui/LevelEditorWindowStandIn.h"

// The editors issue replaces this with the level editor's instance.
CJWindow* GetLevelEditorWindow()
{
    return nullptr;
}
