#include "editors/EditorDialogsStandIn.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CImageBrowser>>& OpenBrowsers()
{
    static std::vector<std::unique_ptr<CImageBrowser>> browsers;
    return browsers;
}

} // namespace

void EditorStandIn_Reset()
{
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
