#include "ui/LevelEditorWindow.h"

#include "ui/WindowHandle.h"

namespace
{

// A handle: an editor closed reads null before anyone clears it.
WindowHandle g_levelEditorWindow;

} // namespace

CJWindow* GetLevelEditorWindow()
{
    return g_levelEditorWindow.Get();
}

void SetLevelEditorWindow(CJWindow* window)
{
    g_levelEditorWindow = window;
}
