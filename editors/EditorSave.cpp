#include "editors/EditorSave.h"

#include <set>
#include <string>

#include "foundation/DString.h"
#include "objects/EditorServices.h"
#include "ui/CScreenWindow.h"

namespace
{

// The files (lower case) whose failed save was reported and not yet saved since.
std::set<std::string>& ReportedFailures()
{
    static std::set<std::string> paths;
    return paths;
}

std::string SaveFailureKey(const DString& path)
{
    std::string key = path.CStr();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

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
            ReportedFailures().insert(SaveFailureKey(path));
        }
        return false;
    }
    if (SaveObject(object))
    {
        ReportedFailures().erase(SaveFailureKey(path));
        return true;
    }
    ReportSaveFailure(object);
    return false;
}

void ReportSaveFailure(CObject* object)
{
    DString path;
    if (!object || !GetObjectFileName(object, &path))
        return;
    DString text;
    text.Format("Could not save the file \"%s\": the changes were not saved.", path.CStr());
    Report(text);
    ReportedFailures().insert(SaveFailureKey(path));
}

bool WasSaveFailureReported(CObject* object)
{
    DString path;
    return object && GetObjectFileName(object, &path) && ReportedFailures().count(SaveFailureKey(path)) != 0;
}

bool SaveObjectQuietly(CObject* object)
{
    DString path;
    if (!object || !GetObjectFileName(object, &path) || !IsObjectWritable(object) || !SaveObject(object))
        return false;
    ReportedFailures().erase(SaveFailureKey(path));
    return true;
}

void ForgetReportedSaveFailures()
{
    ReportedFailures().clear();
}
