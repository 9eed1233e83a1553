#pragma once
// The list a combo box opens: a modal list at the front of the top-most
// window that follows the combo box's selection live and closes on a
// choice, on Escape, on a press outside it and when it loses the focus.
// It is owned by its combo box, which it tells of every change.
#include "ui/CJListBox.h"
#include "ui/WindowHandle.h"

class CJComboBox;

class CJDropDownList : public CJListBox
{
public:
    JWINDOW_STILL_STATE(CJDropDownList);
    static constexpr uint32_t kMaximumRows = 20;

    CJDropDownList(CJWindow* parent, CJComboBox* owner, ListControlSource* source, ListItemFilter* filter);
    ~CJDropDownList() override;

    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnMouseUp(int button, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    void SetActive(bool active) override;
    void NotifyParent(int code) override;
    void ExpandRow(int32_t row) override;

    CJComboBox* GetOwner() const { return m_owner.Get(); }

private:
    void Toggle(int32_t row);

    WindowHandleOf<CJComboBox> m_owner;
    bool m_expanding = false;
    bool m_pressInside = false;
};
