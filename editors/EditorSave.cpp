#include "editors/EditorSave.h"

#include "foundation/DString.h"
#include "objects/EditorServices.h"
#include "ui/CScreenWindow.h"

namespace {

void Report(const DString& text)
{
    if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->OpenModalMessageBox(DString("Error"), text);
}

} // namespace

bool SaveObjectOrReport(CObject* object, bool changed)
{
    DString path;
    if (!object || !GetObjectFileName(object, &path))
        return false;
    if (!IsObjectWritable(object))
    {
        if (changed)
        {
            DString text;
            text.Format("The file \"%s\" can not be written: the changes were not saved.", path.CStr());
            Report(text);
        }
        return false;
    }
    if (SaveObject(object))
        return true;
    ReportSaveFailure(object);
    return false;
}

void ReportSaveFailure(CObject* object)
{
    DString path;
    if (!object || !GetObjectFileName(object, &path))
        return;
    DString text;
    text.Format("Could not save the file \"%s\".", path.CStr());
    Report(text);
}
