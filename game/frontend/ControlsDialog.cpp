/*
 * Shows a control set's actions on tabbed pages and lets the player rebind them, choose a
 * controller, and keep or drop the result. Edits go straight into the CControlSet: OK saves it,
 * while a confirmed cancel restores the snapshot taken when the dialog opened. Pressing a binding
 * button only starts a capture; each later Draw of that button advances it until the set reports
 * an end. A new binding is then notified to the dialog, which refreshes the controller and all
 * binding texts.
 */
#include "game/frontend/ControlsDialog.h"

#include <algorithm>
#include <string>

#include "foundation/LocalizedText.h"
#include "game/controls/CControlSet.h"
#include "game/play/BrickGameHooks.h"
#include "images/CFont.h"
#include "images/TextAlign.h"
#include "platform/Clock.h"
#include "platform/JoystickDevice.h"
#include "shell/TypedKeys.h"
#include "ui/CJComboBox.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"

namespace
{

const LocalizedText s_title("Controls Configuration", "Title of the controls dialog");
const LocalizedText s_joystickSetup(" Joystick Setup and Calibration ", "Button of the controls dialog");
const LocalizedText s_reset("Reset To Default Controls", "Button of the controls dialog");
const LocalizedText s_ok("    OK    ", "Button of the controls dialog that keeps the changes");
const LocalizedText s_cancel(" CANCEL ", "Button of the controls dialog that throws the changes away");
const LocalizedText s_controller("Controller:", "Label of the controls dialog's joystick choice");
const LocalizedText s_mouse("Mouse", "Controls dialog: keyboard and mouse only, no joystick");
const LocalizedText s_joystickNumber("Joystick #", "Controls dialog: a joystick without a name, before its number");
const LocalizedText s_discard("Do you really want to lose your changes?", "Question before control changes are lost");
const LocalizedText s_yes(" Yes ", "Answer to the question before control changes are lost");
const LocalizedText s_no(" No ", "Answer to the question before control changes are lost");
const LocalizedText s_bindFromF1("To change a key or a button, press F1 and click its action there: opened from "
                                 "Options, this dialog only shows them.",
                                 "Controls dialog opened from Options, whose binding buttons take no keys");
const LocalizedText s_joystickTools("Joysticks are set up and calibrated with the system's own tools.",
                                    "Message of the controls dialog's joystick set-up button");

constexpr int32_t kMaxTabHeight = 300;
// Sets the width of a binding's label: it is made with this many X letters and keeps that size.
constexpr uint32_t kLabelLetters = 31;
constexpr int32_t kComboWidthUnits = 40;

// Placement 12 and then left by half the width less two units, so that the
// button to its right sits about the centre with it.
void MoveLeftOfCentre(CJWindow* button, int32_t unit)
{
    // With a width of 80 and a unit of 4 the button moves left by 40 - 8 = 32.
    button->SetX(button->GetRect().left - (button->Width() / 2 - 2 * unit));
}

bool IsBlank(const std::string& text)
{
    // An empty text counts as blank too, since the search finds nothing in it.
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

uint32_t CGetConfigControlWindowPluginMessage::TypeId()
{
    // The static registers the type once, on the first call; later calls return the same id.
    static const uint32_t id = RegisterMessageType("CGetConfigControlWindowPluginMessage");
    return id;
}

const DString& ControlsDialog_JoystickSetupText()
{
    return s_joystickTools.GetText();
}

// ---- binding button ------------------------------------------------------------------------

CControlBindingButton::CControlBindingButton(CJWindow* parent, CControlSet* set, uint32_t action, bool captureEnabled)
    : CJButton(parent), m_captureEnabled(captureEnabled), m_set(set), m_action(action)
{}

CControlBindingButton::~CControlBindingButton()
{
    // A capture cut short keeps the old binding, and the set and the
    // windows get their input back.
    if (!m_capturing)
        return;
    if (m_set)
        m_set->CancelCapture(m_action);
    if (CScreenWindow* screen = GetScreenWindow())
        screen->EnableInput();
}

// Without a set the label is emptied rather than left with an old binding.
void CControlBindingButton::UpdateLabel()
{
    if (!m_label)
        return;
    DString text;
    if (m_set)
        m_set->DescribeBinding(m_action, text);
    m_label->SetText(text);
}

// Starts a capture and returns at once; CaptureStep does the waiting. The screen's input is
// switched off meanwhile, so each way out of a capture, the destructor included, has to switch it
// on again.
void CControlBindingButton::Click()
{
    if (!m_set || !m_captureEnabled)
        return;
    m_capturing = true;
    JWindow_GetToolkit().focusVisible = true;
    if (CScreenWindow* screen = GetScreenWindow())
        screen->DisableInput();
    CJButton::Click();
}

void CControlBindingButton::CaptureStep()
{
    if (!m_capturing || !m_set)
        return;
    bool cancelled = false;
    // False means the set is still waiting for input. True ends the capture, with either a new
    // binding or a cancel.
    if (!m_set->CaptureBinding(m_action, &cancelled))
    {
        UpdateLabel();
        return;
    }
    if (CScreenWindow* screen = GetScreenWindow())
        screen->EnableInput();
    // The capturing state is cleared before the parent hears of the change, so its handler meets a
    // button that is already idle. A cancel changed nothing and is not notified.
    m_capturing = false;
    SetChecked(0);
    UpdateLabel();
    if (!cancelled)
        NotifyParent(WindowNotify::kChanged);
}

void CControlBindingButton::Draw(CFrameInterface* frame)
{
    CaptureStep();
    // Bit 9 of the tick count flips every 512 ticks, which makes the button blink during a
    // capture: at tick 1000 it is checked, at tick 1024 it is not.
    if (m_capturing)
        SetChecked(int((Clock_GetTickCount() >> 9) & 1u));
    CJButton::Draw(frame);
}

// The base button gets the key first. Of what it leaves, only Delete and Backspace are used: they
// clear the binding by setting its four values to zero.
bool CControlBindingButton::OnKeyDown(int key)
{
    if (CJButton::OnKeyDown(key))
        return true;
    // A dialog that only shows the bindings changes none.
    if (!m_captureEnabled || (key != TypedKey::kDelete && key != TypedKey::kBackspace))
        return false;
    if (m_set)
        m_set->SetBinding(m_action, 0, 0, 0, 0);
    UpdateLabel();
    return true;
}

// ---- controls dialog -----------------------------------------------------------------------

CControlsDialog::CControlsDialog(CJWindow* parent, CControlSet* set, bool captureEnabled)
    : CJNavigableDialog(parent, s_title.GetText()), m_set(set), m_captureEnabled(captureEnabled)
{
    const int32_t unit = GetUnit();
    if (m_set)
    {
        // Taken before any control exists that could alter the set, so the snapshot holds the
        // bindings as they were on opening. Without a set the action count is not filled in here.
        m_set->TakeSnapshot();
        m_actionCount = m_set->GetActionCount();
    }
    // Comes first because the note below takes its width from the tabs and the controller choice
    // lines up with their right edge.
    AddBindingPages();
    if (!m_captureEnabled)
    {
        // Keys are bound only from the dialog F1 opens: say so where the
        // buttons would seem to take them.
        auto* note = new CJStaticText(this, s_bindFromF1.GetText());
        note->SetTextLimits(std::max<int32_t>(m_tabs->Width(), 300), -1);
        AddChild(note, WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
        m_bindNote = note;
    }

    // Whoever handles the message can supply an extra window through result; if it stays null, the
    // layout goes on without one.
    CGetConfigControlWindowPluginMessage plugIn(this);
    BrickGame_HandleMessage(plugIn);
    if (plugIn.result)
        AddChild(plugIn.result, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);

    auto* controllerText = new CJStaticText(this, s_controller.GetText());
    AddChild(controllerText, WindowPlacement::kBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // Fills the list and finds the selected entry, both of which the combo box made next relies
    // on.
    BuildControllerList();
    AddControllerChoice(controllerText);

    m_joystickSetup = new CJButton(this, s_joystickSetup.GetText(), nullptr);
    AddChild(m_joystickSetup, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    m_reset = new CJButton(this, s_reset.GetText(), nullptr);
    AddChild(m_reset, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, 6, 0);
    m_ok = new CJButton(this, s_ok.GetText(), nullptr);
    AddChild(m_ok, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, 8, 0);
    // Has to happen before Cancel is added, because Cancel is placed relative to the OK button's
    // position.
    MoveLeftOfCentre(m_ok, unit);
    m_cancel = new CJButton(this, s_cancel.GetText(), nullptr);
    AddChild(m_cancel, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);

    if (!m_captureEnabled)
    {
        // It only shows the bindings: what would change one cannot be pressed.
        m_reset->SetEnabled(false);
        for (CControlBindingButton* button : m_bindingButtons)
            button->SetEnabled(false);
    }
    if (m_set)
        m_set->RefreshController();
    RefreshBindingTexts();
    SetDefaultButton(m_ok);
    SetCancelButton(m_cancel);
}

CControlsDialog::~CControlsDialog() = default;

// Makes one page per action group, in the order the groups first appear: actions of groups A, B, A
// give two pages, the first with two buttons. Buttons are all placed before any label, so that
// "below previous" means the previous button and the column alignment covers buttons only.
void CControlsDialog::AddBindingPages()
{
    m_tabs = new CJTabControl(this);
    std::vector<CJWindow*> pages;
    for (uint32_t action = 0; action < m_actionCount; ++action)
    {
        const DString& group = m_set->GetActionGroup(action);
        CJWindow* page = nullptr;
        // The page's own text serves as the key, so no separate table of groups is needed.
        for (CJWindow* candidate : pages)
            if (candidate->GetText().Compare(group) == 0)
                page = candidate;
        if (!page)
        {
            page = new CJWindow(m_tabs, group);
            m_tabs->AddTab(page);
            pages.push_back(page);
        }
        auto* button = new CControlBindingButton(page, m_set, action, m_captureEnabled);
        page->AddChild(button, page->GetFirstChild() ? WindowPlacement::kBelowPrevious : WindowPlacement::kTopLeft,
                       nullptr, kDefaultOffset, kDefaultOffset, 0);
        button->SetText(m_set->GetActionLabel(action));
        // Made without a text, the button is sized for its name only now.
        button->SizeToText();
        m_bindingButtons.push_back(button);
    }
    for (CJWindow* page : pages)
        AlignColumns(page->GetFirstChild(), page->GetLastChild(), TextAlign::kLeft);
    const DString letters(u'X', kLabelLetters);
    for (CControlBindingButton* button : m_bindingButtons)
    {
        auto* label = new CJStaticText(button->GetParent(), letters);
        // Keeps the width measured from the X letters when UpdateLabel puts in the real, often
        // shorter text.
        label->SetAutoSize(false);
        button->GetParent()->AddChild(label, WindowPlacement::kRightOf, button, kDefaultOffset, kDefaultOffset, 0);
        button->SetLabel(label);
        button->UpdateLabel();
    }
    for (CJWindow* page : pages)
    {
        // The lowest child edge plus the margin is the scroll range, so the last row can be
        // reached once the tabs are cut to kMaxTabHeight.
        int32_t bottom = 0;
        for (CJWindow* child = page->GetFirstChild(); child; child = child->GetNextSibling())
            bottom = std::max(bottom, child->GetRect().bottom);
        page->SetScrollRange(0, bottom + page->GetMargin());
        page->SetScrollBarsEnabled(true);
    }
    m_tabs->FitPages();
    if (m_tabs->Height() > kMaxTabHeight)
        m_tabs->SetHeight(kMaxTabHeight);
    m_tabs->SelectTab(0);
    AddChild(m_tabs, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

// Fills two lists in step: an entry's id in m_controllerList is its index in m_controllerDevices.
// The mouse is entry 0 with device -1. If devices 0 and 2 are connected and 1 is not, the devices
// are -1, 0, 2, and entry 2 means device 2.
void CControlsDialog::BuildControllerList()
{
    m_controllerList.RemoveAll();
    m_controllerDevices.clear();
    m_selectedController = 0;
    m_controllerList.Add(s_mouse.GetText(), 0);
    m_controllerDevices.push_back(-1);
    const int current = m_set ? m_set->GetControllerId() : -1;
    // A current controller that is not connected is listed all the same.
    const int end = std::max(JoystickDevice_GetCount(), current + 1);
    for (int device = 0; device < end; ++device)
    {
        std::string name;
        const bool connected = JoystickDevice_GetName(device, name);
        if (device != current && !connected)
            continue;
        // The size before the push below is the index this device is about to get.
        if (device == current)
            m_selectedController = uint32_t(m_controllerDevices.size());
        DString text;
        // Players see numbers from 1, so device 0 without a usable name reads "1: Joystick #1".
        text.Format("%d: ", device + 1);
        if (connected && !IsBlank(name))
            text += name.c_str();
        else
        {
            text += s_joystickNumber.GetText();
            DString number;
            number.Format("%d", device + 1);
            text += number;
        }
        m_controllerList.Add(text, uint32_t(m_controllerDevices.size()));
        m_controllerDevices.push_back(device);
    }
}

void CControlsDialog::AddControllerChoice(CJWindow* text)
{
    m_controllerCombo = new CJComboBox(this, &m_controllerList, nullptr, kComboWidthUnits);
    AddChild(m_controllerCombo, WindowPlacement::kRightOfPrevious, text, kDefaultOffset, kDefaultOffset, 0);
    // Stretches the combo box to the tabs' right edge: with that edge at 400 and the box starting
    // at 120, it becomes 280 wide. A box that starts at or past the edge keeps its width.
    const int32_t right = m_tabs->GetRect().right;
    if (right > m_controllerCombo->GetRect().left)
        m_controllerCombo->SetWidth(right - m_controllerCombo->GetRect().left);
    m_controllerCombo->SelectItem(m_selectedController, true);
}

// Translates the entry back into a device number; -1 selects the mouse. An id outside the list is
// ignored.
void CControlsDialog::ChooseController(uint32_t entry)
{
    if (entry >= m_controllerDevices.size())
        return;
    m_selectedController = entry;
    if (!m_set)
        return;
    m_set->SetController(m_controllerDevices[entry]);
    AfterBindingChange();
}

// The controller is refreshed first, so the texts are read from the set's updated state.
void CControlsDialog::AfterBindingChange()
{
    if (m_set)
        m_set->RefreshController();
    RefreshBindingTexts();
}

void CControlsDialog::RefreshBindingTexts()
{
    // Action names are read again along with the bindings, so both follow the set.
    for (CControlBindingButton* button : m_bindingButtons)
    {
        if (m_set)
            button->SetText(m_set->GetActionLabel(button->GetAction()));
        button->UpdateLabel();
    }
}

void CControlsDialog::Draw(CFrameInterface* frame)
{
    // Checked before painting, so a controller change shows in the same frame.
    if (m_set && m_set->RefreshControllerThrottled())
        AfterBindingChange();
    CJNavigableDialog::Draw(frame);
}

// Returns false and stays open while there are unsaved changes, leaving the decision to the
// question. A repeated call does not open a second question over the first.
bool CControlsDialog::Close()
{
    if (m_set && m_set->HasChanges())
    {
        if (!m_question.Get())
        {
            auto* question = new CDiscardControlChangesDialog(this, this);
            m_question = question;
            OpenModalWindow(question, WindowPlacement::kCentred);
        }
        return false;
    }
    Destroy();
    return true;
}

// Sorts notifications by code and sender: kChosen for pressed buttons, kChanged for the combo box
// and finished captures. What matches nothing here goes to the base dialog.
void CControlsDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && child && child == m_joystickSetup)
    {
        // No system panel is started: joysticks are set up outside the game.
        OpenMessageBox(this, m_joystickSetup->GetText(), s_joystickTools.GetText(), 0);
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_cancel)
    {
        Close();
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_ok)
    {
        if (m_set && m_set->HasChanges())
            m_set->Save(nullptr);
        // Destroy is called directly, since Close could ask about losing the changes.
        Destroy();
        return;
    }
    if (code == WindowNotify::kChosen && child && child == m_reset)
    {
        if (m_set && m_captureEnabled)
            m_set->RestoreDefaults();
        // Runs even when nothing was restored; it then only refreshes what is shown.
        AfterBindingChange();
        return;
    }
    if (code == WindowNotify::kChanged && child && child == m_controllerCombo)
    {
        // The selected item's id is the entry index that BuildControllerList gave it.
        ChooseController(m_controllerCombo->GetSelectedItemId());
        return;
    }
    if (code == WindowNotify::kChanged && child && dynamic_cast<CControlBindingButton*>(child))
    {
        // Refreshes all the buttons, not just the sender.
        AfterBindingChange();
        return;
    }
    if (code == WindowNotify::kChosen && dynamic_cast<CControlBindingButton*>(child))
        return; // the press that started a capture
    CJNavigableDialog::OnChildNotify(child, code);
}

// ---- the question -----------------------------------------------------------------------------

CDiscardControlChangesDialog::CDiscardControlChangesDialog(CJWindow* parent, CControlsDialog* owner)
    : CJNavigableDialog(parent, s_title.GetText()), m_owner(owner)
{
    const int32_t unit = GetUnit();
    AddChild(new CJStaticText(this, s_discard.GetText()), WindowPlacement::kTopLeft, nullptr, kDefaultOffset,
             kDefaultOffset, 0);
    m_yes = new CJButton(this, s_yes.GetText(), nullptr);
    AddChild(m_yes, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    MoveLeftOfCentre(m_yes, unit);
    m_no = new CJButton(this, s_no.GetText(), nullptr);
    AddChild(m_no, WindowPlacement::kRightOfPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    BringChildToFront(m_no);
    // No is both the default and the cancel button, so dropping the changes takes a deliberate
    // Yes.
    SetDefaultButton(m_no);
    SetCancelButton(m_no);
    AssignHotKeys();
}

void CDiscardControlChangesDialog::OnChildNotify(CJWindow* child, int code)
{
    if (code == WindowNotify::kChosen && child && (child == m_yes || child == m_no))
    {
        // Null for No, which therefore only closes the question. The owner is kept in a local, so
        // the steps after Destroy read no member of this dialog.
        CControlsDialog* owner = child == m_yes ? m_owner.Get() : nullptr;
        // An ownerless dialog holds its question: deleting it deletes both.
        if (!owner || GetParent() != owner)
            Destroy();
        if (owner)
        {
            // The set outlives the dialog's edits, so the old bindings must be put back before the
            // owner goes. Destroying the owner directly avoids Close, which could ask again.
            if (CControlSet* set = owner->GetControlSet())
                set->RestoreSnapshot();
            owner->Destroy();
        }
        return;
    }
    CJNavigableDialog::OnChildNotify(child, code);
}
