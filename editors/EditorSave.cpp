#include "editors/EditorSave.h"

#include <set>
#include <string>

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/EditorHooks.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/BoundMethodAction.h"
#include "ui/CJMessageDialog.h"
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

// Why path can not be written: after a save of it, the system's reason for
// the write that failed; else what keeps the file from being written.
std::string ReasonNotWritten(const DString& path, bool afterSave = true)
{
    std::string reason = afterSave ? File_LastSaveFailure() : std::string();
    if (!reason.empty())
        return reason;
    // The object's name is read as the file layer reads it (below the data
    // folder unless it is a path of its own).
    std::string disk;
    if (File_MakeDiskPath(path.CStr(), File_IsUnchangedName(path.CStr()) ? uint32_t(kFileNameAsIs) : 0u, disk) &&
        File_IsReadOnly(disk.c_str()))
        return "the file is read-only";
    return "the file or its folder refused the write";
}

// One wording for every save that did not reach the file, whether the file,
// its folder or the write refused it; the reason in brackets.
void ReportNotWritten(const DString& path, const char* ending)
{
    DString text;
    text.Format("The file \"%s\" can not be written (%s): %s", path.CStr(), ReasonNotWritten(path).c_str(), ending);
    Report(text);
    ReportedFailures().insert(SaveFailureKey(path));
}

// A round read with a damaged value (or anything else the reader stepped
// over) keeps its file: a save would write the defaults in its place.
bool ReadWithWarnings(CObject* object)
{
    const auto* round = dynamic_cast<const CBrickLayout*>(object);
    return round && round->m_ReadWithWarnings;
}

} // namespace

bool SaveObjectOrReport(CObject* object, bool changed)
{
    DString path;
    if (!object || !GetObjectFileName(object, &path))
        return false;
    if (IsObjectGameData(object))
    {
        if (changed)
        {
            DString text;
            text.Format("The file \"%s\" belongs to the game and is not changed here: the changes were not saved.",
                        path.CStr());
            Report(text);
        }
        return false;
    }
    if (ReadWithWarnings(object))
    {
        if (changed)
            ReportRoundKept(object, true);
        return false;
    }
    File_ClearSaveFailure();
    if (!IsObjectWritable(object))
    {
        if (changed)
            ReportNotWritten(path, "the changes were not saved.");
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
    ReportNotWritten(path, "the changes were not saved.");
}

void AskToLeaveUnsaved(CObject* object, BoundMethodAction* leave)
{
    DString path;
    CScreenWindow* screen = GetScreenWindowInstance();
    if (!object || !screen || !GetObjectFileName(object, &path))
    {
        delete leave;
        return;
    }
    DString text;
    text.Format("The file \"%s\" can not be written (%s): the changes were not saved. Stay in the editor, or "
                "leave without them?",
                path.CStr(), ReasonNotWritten(path).c_str());
    const DString stay("Stay");
    auto* box = new CJMessageDialog(screen, DString("Error"), text, nullptr, &stay, nullptr, false);
    box->AddButton(DString("Leave Without Saving"), leave);
    box->SetModal(true);
    screen->OpenWindow(box, WindowPlacement::kCentred);
}

bool WasSaveFailureReported(CObject* object)
{
    DString path;
    return object && GetObjectFileName(object, &path) && ReportedFailures().count(SaveFailureKey(path)) != 0;
}

bool SaveObjectQuietly(CObject* object)
{
    DString path;
    if (!object || !GetObjectFileName(object, &path) || !IsObjectEditable(object) || ReadWithWarnings(object) ||
        !SaveObject(object))
        return false;
    ReportedFailures().erase(SaveFailureKey(path));
    return true;
}

bool SaveComparedObject(CObject* object, bool changed)
{
    return !changed || SaveObjectOrReport(object, true);
}

bool ReportRoundKept(CObject* holder, bool readWithErrors)
{
    DString path;
    if (!holder || !GetObjectFileName(holder, &path))
        return false;
    DString text;
    if (readWithErrors)
        text.Format("The round's file \"%s\" was read with errors (the report named the line): the editor "
                    "changes nothing in it, so that what was not read is not written over.",
                    path.CStr());
    else
        text.Format("The round's file \"%s\" can not be written (%s): the round can not be changed.", path.CStr(),
                    ReasonNotWritten(path, false).c_str());
    if (CScreenWindow* screen = GetScreenWindowInstance())
        screen->OpenModalMessageBox(DString("Round Not Changed"), text);
    return true;
}

void ForgetReportedSaveFailures()
{
    ReportedFailures().clear();
}

bool DropUnsavedObject(CObject* object)
{
    DString path;
    uint32_t listIndex = 0;
    uint32_t itemIndex = 0;
    ListRegistry* registry = ListRegistry_Get();
    if (!object || !GetObjectFileName(object, &path) || !registry->FindItemInAnyList(object, &listIndex, &itemIndex))
        return false;
    CFile file;
    if (!file.Open(path.CStr(), kFileRead))
        return false;
    file.Close();
    registry->GetEntry(listIndex)->list->Unload(itemIndex);
    return true;
}
