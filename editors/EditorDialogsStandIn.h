#pragma once
// Stand-in for the image browser that the list-item rows and the level
// editor's menu open, replaced by "Asset browsers: …" (the image browser).
// It records what it was asked; tests pick in an open browser.
#include <functional>

#include "foundation/DString.h"
#include "objects/VirtualArrayBase.h"

// Closes the open browsers.
void EditorStandIn_Reset();

// The image browser over a named list's folder, replaced by the editors'
// image browser; the stand-in keeps only what it was opened with and the
// item it stands on.
class CImageBrowser
{
public:
    using SelectAction = std::function<void(CImageBrowser* browser)>;
    CImageBrowser(const DString& title, const char* selectText, SelectAction onSelect, VirtualArrayBase* list);

    void SelectItem(uint32_t index) { m_selected = index; }
    uint32_t GetSelectedIndex() const { return m_selected; }
    const DString& GetTitle() const { return m_title; }
    const DString& GetSelectText() const { return m_selectText; }
    VirtualArrayBase* GetList() const { return m_list; }
    // The select button: runs the select action, which may close the browser.
    void PressSelect();

private:
    DString m_title;
    DString m_selectText;
    SelectAction m_onSelect;
    VirtualArrayBase* m_list;
    uint32_t m_selected = VirtualArrayBase::kNoIndex;
};

// Opens a browser over the list under the title, with a button of the
// select text that runs onSelect; mode 0 has no list chooser. The browser
// lives until CloseImageBrowser.
CImageBrowser* OpenImageBrowser(const DString& title, int mode, const char* selectText,
                                CImageBrowser::SelectAction onSelect, VirtualArrayBase* list);
// Null is ignored.
void CloseImageBrowser(CImageBrowser* browser);

// The browser opened last that is still open, or null.
CImageBrowser* EditorStandIn_OpenImageBrowser();
// Selects the item in that browser and presses its select button, as the
// user's pick would; false when none is open.
bool EditorStandIn_PickInImageBrowser(uint32_t index);
