#include "editors/SaveAsWindows.h"

#include "editors/CClassChooserWindow.h"
#include "objects/EditorServices.h"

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
