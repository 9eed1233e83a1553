#pragma once
// The controls dialog: one player's bindings on a tab per action group,
// captured anew from the keyboard, a joystick or the mouse by clicking an
// action's button; the joystick the set uses; a return to the defaults;
// and a question before changes are thrown away.
#include <cstdint>
#include <vector>

#include "objects/CMessage.h"
#include "objects/CNamedValueList.h"
#include "ui/CJButton.h"
#include "ui/CJNavigableDialog.h"
#include "ui/WindowHandle.h"

class CControlSet;
class CDiscardControlChangesDialog;
class CJComboBox;
class CJStaticText;
class CJTabControl;

// Asks the game for an extra configuration window under the controls; the
// game answers by setting the result (a window made with the parent given).
class CGetConfigControlWindowPluginMessage : public CMessage
{
public:
    explicit CGetConfigControlWindowPluginMessage(CJWindow* parent) : CMessage(TypeId()), parent(parent) {}
    static uint32_t TypeId();
    CJWindow* parent;
    CJWindow* result = nullptr;
};

// One action's button: a click starts a capture of the action's binding,
// which runs once per frame until it ends; the label beside it shows the
// binding.
class CControlBindingButton : public CJButton
{
public:
    CControlBindingButton(CJWindow* parent, CControlSet* set, uint32_t action, bool captureEnabled);
    ~CControlBindingButton() override;

    void Draw(CFrameInterface* frame) override;
    // A capture blinks with the clock.
    bool MixOwnStillState(uint64_t&) override { return false; }
    // Delete and Backspace unbind the action.
    bool OnKeyDown(int key) override;
    // Does nothing unless the button has a set and may capture.
    void Click() override;
    // One step of a running capture.
    virtual void CaptureStep();

    void SetLabel(CJStaticText* label) { m_label = label; }
    CJStaticText* GetLabel() const { return m_label; }
    bool IsCapturing() const { return m_capturing; }
    uint32_t GetAction() const { return m_action; }
    // The label := the binding's description.
    void UpdateLabel();

private:
    bool m_capturing = false;
    bool m_captureEnabled;
    CJStaticText* m_label = nullptr;
    CControlSet* m_set;
    uint32_t m_action;
};

class CControlsDialog : public CJNavigableDialog
{
public:
    // The set is not owned. Without capture (the options menu's way) the
    // binding buttons do nothing when clicked.
    CControlsDialog(CJWindow* parent, CControlSet* set, bool captureEnabled);
    ~CControlsDialog() override;

    void Draw(CFrameInterface* frame) override;
    // With changes, asks first and stays open.
    bool Close() override;
    void OnChildNotify(CJWindow* child, int code) override;

    void RefreshBindingTexts();

    CControlSet* GetControlSet() const { return m_set; }
    // False where the dialog only shows the bindings (opened from Options).
    bool CapturesBindings() const { return m_captureEnabled; }
    CJTabControl* GetTabControl() const { return m_tabs; }
    uint32_t GetActionCount() const { return m_actionCount; }
    CControlBindingButton* GetBindingButton(uint32_t action) const
    {
        return action < m_bindingButtons.size() ? m_bindingButtons[action] : nullptr;
    }
    CJButton* GetResetButton() const { return m_reset; }
    CJButton* GetOkButton() const { return m_ok; }
    CJButton* GetCancelButtonWindow() const { return m_cancel; }
    CJButton* GetJoystickSetupButton() const { return m_joystickSetup; }
    // The note that keys are bound from F1 (null where the buttons take them).
    CJWindow* GetBindNote() const { return m_bindNote; }
    CNamedValueList& GetControllerList() { return m_controllerList; }
    int GetControllerDevice(uint32_t entry) const
    {
        return entry < m_controllerDevices.size() ? m_controllerDevices[entry] : -1;
    }
    uint32_t GetSelectedController() const { return m_selectedController; }
    CJComboBox* GetControllerCombo() const { return m_controllerCombo; }
    CDiscardControlChangesDialog* GetDiscardQuestion() const { return m_question.Get(); }

    // The controller of a list entry becomes the set's (the combo box's choice).
    void ChooseController(uint32_t entry);

private:
    friend class CDiscardControlChangesDialog;

    void AddBindingPages();
    void BuildControllerList();
    void AddControllerChoice(CJWindow* text);
    void AfterBindingChange();

    CControlSet* m_set;
    std::vector<CControlBindingButton*> m_bindingButtons; // windows of the tree
    uint32_t m_actionCount = 0;
    CJTabControl* m_tabs = nullptr;
    CJButton* m_reset = nullptr;
    CJButton* m_ok = nullptr;
    CJButton* m_cancel = nullptr;
    CJButton* m_joystickSetup = nullptr;
    CJWindow* m_bindNote = nullptr;
    std::vector<int> m_controllerDevices;
    CNamedValueList m_controllerList;
    CJComboBox* m_controllerCombo = nullptr;
    uint32_t m_selectedController = 0;
    bool m_captureEnabled;
    WindowHandleOf<CDiscardControlChangesDialog> m_question;
};

// "Do you really want to lose your changes?" over the controls dialog.
class CDiscardControlChangesDialog : public CJNavigableDialog
{
public:
    CDiscardControlChangesDialog(CJWindow* parent, CControlsDialog* owner);

    void OnChildNotify(CJWindow* child, int code) override;

    CJButton* GetYesButton() const { return m_yes; }
    CJButton* GetNoButton() const { return m_no; }

private:
    friend class CControlsDialog;

    WindowHandleOf<CControlsDialog> m_owner;
    CJButton* m_yes = nullptr;
    CJButton* m_no = nullptr;
};

// The controls dialog's message when asked for the joystick set-up.
const DString& ControlsDialog_JoystickSetupText();
