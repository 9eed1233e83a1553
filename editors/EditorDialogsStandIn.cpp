#include "editors/EditorDialogsStandIn.h"

#include <memory>
#include <vector>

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

std::vector<std::unique_ptr<CImageBrowser>>& OpenBrowsers()
{
    static std::vector<std::unique_ptr<CImageBrowser>> browsers;
    return browsers;
}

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
    OpenBrowsers().clear();
}

CImageBrowser::CImageBrowser(const DString& title, const char* selectText, SelectAction onSelect,
                             VirtualArrayBase* list)
    : m_title(title), m_selectText(selectText ? selectText : ""), m_onSelect(std::move(onSelect)), m_list(list)
{
}

void CImageBrowser::PressSelect()
{
    // The action may close the browser; it runs from a copy.
    const SelectAction onSelect = m_onSelect;
    if (onSelect)
        onSelect(this);
}

CImageBrowser* OpenImageBrowser(const DString& title, int, const char* selectText, CImageBrowser::SelectAction onSelect,
                                VirtualArrayBase* list)
{
    OpenBrowsers().push_back(std::make_unique<CImageBrowser>(title, selectText, std::move(onSelect), list));
    return OpenBrowsers().back().get();
}

void CloseImageBrowser(CImageBrowser* browser)
{
    std::erase_if(OpenBrowsers(),
                  [browser](const std::unique_ptr<CImageBrowser>& open) { return open.get() == browser; });
}

CImageBrowser* EditorStandIn_OpenImageBrowser()
{
    return OpenBrowsers().empty() ? nullptr : OpenBrowsers().back().get();
}

bool EditorStandIn_PickInImageBrowser(uint32_t index)
{
    CImageBrowser* browser = EditorStandIn_OpenImageBrowser();
    if (!browser)
        return false;
    browser->SelectItem(index);
    browser->PressSelect();
    return true;
}
