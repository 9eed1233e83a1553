#include "ui/LevelEditorWindow.h"

namespace
{

CJWindow* g_levelEditorWindow = nullptr;

} // namespace

CJWindow* GetLevelEditorWindow()
{
    return g_levelEditorWindow;
}

void SetLevelEditorWindow(CJWindow* window)
{
    g_levelEditorWindow = window;
}
