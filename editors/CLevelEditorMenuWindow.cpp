#include "editors/CLevelEditorMenuWindow.h"

CJWindow* CreateLevelEditorMenuBar(CJWindow*)
{
    return nullptr;
}
