#include "editors/SaveAsWindows.h"

#include <algorithm>
#include <string>

#include "editors/CClassChooserWindow.h"
#include "foundation/File.h"
#include "objects/BoundMethodAction.h"
#include "objects/EditorHooks.h"
#include "objects/VirtualArrayBase.h"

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
    // The location is below the base folder: a designer's own item or
    // folder names its whole path, base and all ("./Rounds" itself
    // too), which is not joined to the base again; a whole path elsewhere
    // is no place the dialog takes, and offers the base itself.
    request->location = folder;
    const DString& base = request->baseFolder;
    const unsigned length = base.GetLength();
    if (VirtualArrayBase::IsDesignerItemName(folder) || File_IsUnchangedName(folder.CStr()))
    {
        const bool below =
            length && folder.GetLength() >= length && folder.CompareTextNoCaseN(base.CStr(), length) == 0 &&
            (folder.GetLength() == length || folder.CStr()[length] == '/' || folder.CStr()[length] == '\\');
        request->location = below ? folder.Mid(std::min(folder.GetLength(), length + 1)) : DString();
    }
    request->name.Clear();
    request->SetObject(onSave);
    CJWindow* dialog = request->CreateSaveAsWindow(over);
    if (!dialog)
        return false;
    over->OpenModalWindow(dialog, WindowPlacement::kCentred);
    return true;
}
