#include "editors/SaveAsWindows.h"

#include <string>

#include "editors/CClassChooserWindow.h"
#include "objects/BoundMethodAction.h"
#include "objects/EditorHooks.h"

namespace
{

CJWindow* CreateSaveAs(CJWindow* parent, SaveAsRequest* request)
{
    return new CSaveAsWindow(parent, request);
}

CJWindow* CreateClassChooser(CJWindow* parent, NewObjectRequest* request)
{
    return new CClassChooserWindow(parent, request);
}

} // namespace

void InstallSaveAsWindowHooks()
{
    SaveAsWindow_SetHooks(&CreateSaveAs, &CreateClassChooser);
}

DString SaveAsWindows_FolderOf(const char* itemName)
{
    std::string folder(itemName ? itemName : "");
    const size_t slash = folder.find_last_of("/\\");
    folder.resize(slash == std::string::npos ? 0 : slash);
    return DString(folder.c_str());
}

bool SaveAsWindows_OpenForNewItem(SaveAsRequest* request, const DString& folder, BoundMethodAction* onSave,
                                  CJWindow* over)
{
    if (!request || request->GetOpenWindow() || !over)
    {
        delete onSave;
        return false;
    }
    request->title = "Create new ";
    request->title += request->classDisplayName;
    request->location = folder;
    request->name.Clear();
    request->SetObject(onSave);
    CJWindow* dialog = request->CreateSaveAsWindow(over);
    if (!dialog)
        return false;
    over->OpenModalWindow(dialog, WindowPlacement::kCentred);
    return true;
}
