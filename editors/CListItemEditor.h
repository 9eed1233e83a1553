#pragma once
// The row of a list-item property: a choice of the list's items and,
// depending on what the list can do, "Edit", the list's item action and
// "New".
#include <memory>

#include "editors/CPropertyEditor.h"

class CJButton;
class CJComboBox;
class CListItemPropertyBase;
class ListControlSource;
class NewObjectRequest;
class VirtualArrayBase;

class CListItemEditor : public CPropertyEditor
{
public:
    CListItemEditor(CListItemPropertyBase* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window,
                    void* base);
    ~CListItemEditor() override;
    void CreateControls(bool enabled) override;
    bool OnControlEvent(CJWindow* control, int event) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJComboBox* GetChoice() const { return m_choice; }
    CJButton* GetEditButton() const { return m_edit; }
    CJButton* GetActionButton() const { return m_action; }
    CJButton* GetNewButton() const { return m_new; }

private:
    uint32_t GetValue() const;
    void SetValue(uint32_t index);
    // Run by the Save-As dialog once it saved: the list makes the item.
    void CompleteNewItem();

    CListItemPropertyBase* m_property;
    VirtualArrayBase* m_list = nullptr;
    CJComboBox* m_choice = nullptr;
    CJButton* m_edit = nullptr;
    CJButton* m_action = nullptr;
    CJButton* m_new = nullptr;
    NewObjectRequest* m_request = nullptr;
    // With allow none: the list behind a "(none)" row.
    std::unique_ptr<ListControlSource> m_noneSource;
};
