#include "editors/SaveAsWindows.h"

#include "editors/CClassChooserWindow.h"
#include "objects/EditorServices.h"
#include "shell/ProcessServices.h"

namespace {

CJWindow* CreateSaveAs(CJWindow* parent, SaveAsRequest* request)
{
    return new CSaveAsWindow(parent, request);
}

CJWindow* CreateClassChooser(CJWindow* parent, NewObjectRequest* request)
{
    return new CClassChooserWindow(parent, request);
}

} // namespace

void SaveAsWindows_Install()
{
    SaveAsWindows_SetFactories(&CreateSaveAs, &CreateClassChooser);
}

namespace {

// Installed when the program loads, before any window can open: the seam's
// pointers are constant-initialised and this only stores into them.
const StaticInitializer g_installSaveAsWindows(&SaveAsWindows_Install);

} // namespace
