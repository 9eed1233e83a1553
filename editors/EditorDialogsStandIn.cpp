#include "editors/EditorDialogsStandIn.h"

#include "objects/EditorServices.h"

namespace {

OpenPropertyWindowCall g_openCall;

struct PendingSaveAs
{
    DString title;
    NewObjectRequest* request = nullptr;
    SaveAsCompletion completion;
};
PendingSaveAs g_saveAs;

} // namespace

void LevelEditor_OpenPropertyWindow(CObject* object, uintptr_t, void* base)
{
    g_openCall.object = object;
    g_openCall.base = base;
    ++g_openCall.count;
}

OpenPropertyWindowCall& EditorStandIn_LastOpenPropertyWindow()
{
    return g_openCall;
}

void SaveAsDialog_Open(const DString& title, const DString& folder, NewObjectRequest* request,
                       SaveAsCompletion completion)
{
    g_saveAs.title = title;
    g_saveAs.request = request;
    g_saveAs.completion = std::move(completion);
    if (request && request->folder.IsEmpty())
        request->folder = folder;
}

void SaveAsDialog_Cancel(NewObjectRequest* request)
{
    if (request && g_saveAs.request == request)
        g_saveAs = PendingSaveAs();
}

const DString& EditorStandIn_SaveAsTitle()
{
    return g_saveAs.title;
}

bool EditorStandIn_CompleteSaveAs(const char* name)
{
    if (!g_saveAs.request || !g_saveAs.completion)
        return false;
    PendingSaveAs pending = std::move(g_saveAs);
    g_saveAs = PendingSaveAs();
    pending.request->name = name;
    pending.completion(pending.request);
    return true;
}

void EditorStandIn_Reset()
{
    g_openCall = OpenPropertyWindowCall();
    g_saveAs = PendingSaveAs();
}
