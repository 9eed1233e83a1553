#pragma once
// The row of a list-item property: a choice of the list's items and,
// depending on what the list can do, "Edit", the list's item action,
// "Browse" and "New".
#include <memory>

#include "editors/CPropertyEditor.h"
#include "ui/WindowHandle.h"

class CImageBrowser;
class CJButton;
class CJComboBox;
class CListItemPropertyBase;
class ListControlSource;
class ListItemFilter;
class NewObjectRequest;
class VirtualArrayBase;

class CListItemEditor : public CPropertyEditor
{
public:
    CListItemEditor(CListItemPropertyBase* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window, void* base);
    ~CListItemEditor() override;
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void CloseOwnWindows() override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJComboBox* GetChoice() const { return m_choice; }
    CJButton* GetEditButton() const { return m_edit; }
    CJButton* GetActionButton() const { return m_action; }
    CJButton* GetNewButton() const { return m_new; }
    CJButton* GetBrowseButton() const { return m_browse; }
    CImageBrowser* GetBrowser() const { return m_browser.Get(); }

private:
    uint32_t GetValue() const;
    void SetValue(uint32_t index);
    // A choice of the choice box or the browser: an item, or no item where
    // the property allows none; the value already held changes nothing.
    void ApplyChoice(uint32_t index);
    // When the object may not hold the item: the row shows the value kept, a
    // box says why, true.
    bool RefusedShown(uint32_t index);
    void OpenBrowser();
    // The browser's select button: its item goes to the choice.
    void SelectFromBrowser(CImageBrowser* browser);
    // Run by the Save-As dialog once it saved: the list makes the item.
    void CompleteNewItem();

    CListItemPropertyBase* m_property;
    VirtualArrayBase* m_list = nullptr;
    CJComboBox* m_choice = nullptr;
    CJButton* m_edit = nullptr;
    CJButton* m_action = nullptr;
    CJButton* m_new = nullptr;
    CJButton* m_browse = nullptr;
    // Closed with the row, which its select button calls.
    WindowHandleOf<CImageBrowser> m_browser;
    NewObjectRequest* m_request = nullptr;
    // With allow none: the list behind a "(none)" row.
    std::unique_ptr<ListControlSource> m_noneSource;
    // With an item check: the choice offers only the items it accepts.
    std::unique_ptr<ListItemFilter> m_checkedFilter;
};
