#pragma once
// A one-row field showing the chosen item of a source, with a drop button
// at its right. The button, F4 or the arrow keys open a drop-down list of
// the same source below the field (above it when there is no room); moving
// in the list changes the field at once (code 1 to the parent), a choice
// notifies code 0, Escape or a press outside restores the item the field
// had. CJDropDownCombo opens on a click in its field instead of typing.
#include "ui/CJWindow.h"
#include "ui/WindowHandle.h"

class CJButton;
class CJDropDownList;
class CJListBox;
class ListControlSource;
class ListItemFilter;

class CJComboBox : public CJWindow
{
public:
    CJComboBox(CJWindow* parent, VirtualArrayBase* list, ListItemFilter* filter, int32_t widthUnits);
    CJComboBox(CJWindow* parent, ListControlSource* source, ListItemFilter* filter, int32_t widthUnits);
    ~CJComboBox() override;

    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseUp(int button, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;
    // The focus inside a combo box always rests on its field.
    void BringChildToFront(CJWindow* child) override;
    void SetText(const DString& text) override;
    const char* GetTextCStr() override;
    const DString& GetText() override;
    void SetRect(const FrameRect& rect) override;
    // Its field and button draw it; the drop-down is a window of its own.
    bool MixOwnStillState(uint64_t&) override { return true; }
    JWINDOW_STILL_STATE(CJComboBox);

    virtual uint32_t GetSelectedItemId();
    virtual void GetSelectedText(DString& out);
    virtual CJButton* CreateButton();

    void SetList(VirtualArrayBase* list, ListItemFilter* filter);
    ListControlSource* GetSource();
    void SelectItem(uint32_t id, bool silent);
    // The field builds its rows again from its own source and filter.
    void RefreshList();
    void SetSortMode(int32_t mode);
    void OpenDropDown();
    // Makes the box as wide as its field needs to show the widest item whole
    // beside the drop button, whatever width units it was made with.
    void FitToItems();

    void SetOpensOnFieldClick(bool on) { m_opensOnFieldClick = on; }
    void SetEnterActivates(bool on) { m_enterActivates = on; }
    CJListBox* GetField() const { return m_field; }
    CJButton* GetDropButton() const { return m_button; }
    CJDropDownList* GetDropDown() const { return m_dropDown.Get(); }
    uint32_t GetRememberedItem() const { return m_remembered; }

    // What the drop-down asks of its owner. Each closes the drop-down (it is
    // deleted when the pass is over).
    void ChooseFromDropDown();
    void CancelDropDown();
    void CloseDropDown();

private:
    // The button and the field over the list, or else the source.
    void Construct(VirtualArrayBase* list, ListControlSource* source, ListItemFilter* filter, int32_t widthUnits);
    // The owner's parent gives the combo box the focus back.
    void TakeFocusBack();

    CJListBox* m_field = nullptr;
    WindowHandleOf<CJDropDownList> m_dropDown;
    CJButton* m_button = nullptr;
    int32_t m_width = 0;
    bool m_opensOnFieldClick = false;
    bool m_enterActivates = false;
    uint32_t m_remembered = 0xFFFFFFFFu;
};

class CJDropDownCombo : public CJComboBox
{
public:
    JWINDOW_STILL_STATE(CJDropDownCombo);
    CJDropDownCombo(CJWindow* parent, VirtualArrayBase* list, ListItemFilter* filter, int32_t widthUnits);
    CJDropDownCombo(CJWindow* parent, ListControlSource* source, ListItemFilter* filter, int32_t widthUnits);

private:
    void Setup();
};
