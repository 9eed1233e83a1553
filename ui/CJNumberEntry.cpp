/*
 * Combines an edit box and two arrow buttons into one control for a number. Keys and the wheel
 * press the arrow buttons, whose notifications arrive in OnChildNotify and end in AddStep; a
 * right-button drag calls AddStep directly. AddStep keeps the value in range, writes it to the
 * edit box and announces it to the change action and the parent. The edit box holds the value, so
 * the text getters and SetText go to it once it exists.
 */
#include "ui/CJNumberEntry.h"

#include "images/CFont.h"
#include "objects/BoundMethodAction.h"
#include "shell/Clipboard.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/InterfaceSound.h"

namespace
{

constexpr uint32_t kRightButtonMask = 2;
constexpr int kMovingYCursor = 10;
constexpr char16_t kUpArrow = 0x25B2;
constexpr char16_t kDownArrow = 0x25BC;

} // namespace

CJNumberEntry::CJNumberEntry(CJWindow* parent) : CJWindow(parent)
{
    Build("19999");
}

CJNumberEntry::CJNumberEntry(CJWindow* parent, const char* text, const char* sample) : CJWindow(parent, text)
{
    Build(sample);
}

CJNumberEntry::CJNumberEntry(CJWindow* parent, const DString& text, const char* sample) : CJWindow(parent, text)
{
    Build(sample);
}

CJNumberEntry::~CJNumberEntry()
{
    delete m_changeAction;
}

// The order of adding matters: the up button is placed to the right of the edit box, and the down
// button below the up button.
void CJNumberEntry::Build(const char* sample)
{
    SetMargin(0);
    SetTabStop(true);
    SetOutlined(true);
    m_step = 1.0f;

    auto* edit = new CJEditBox(this);
    // The parts give up their own tab stop and outline because the whole control is the one stop.
    edit->SetTabStop(false);
    edit->SetOutlined(false);
    edit->SetDigitsOnly(true);
    // The sample sets the width: one that measures 35 pixels gives a box of 39, and a null one
    // leaves just the 4.
    if (m_font)
        edit->SetWidth(int32_t(m_font->GetTextWidth(sample ? sample : "", -1)) + 4);
    m_editBox = edit;
    AddChild(edit, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, 0);

    // A control 20 high gets arrows 15 wide and 11 high; adding 2 before halving makes the pair
    // slightly taller than the control.
    const int32_t buttonWidth = int32_t(3u * uint32_t(Height()) / 4u);
    const int32_t buttonHeight = int32_t((uint32_t(Height()) + 2u) / 2u);
    auto makeArrow = [&](char16_t arrow) {
        auto* button = new CJButton(this, DString(arrow, 1), nullptr);
        button->SetTabStop(false);
        button->SetOutlined(false);
        button->SetSize(buttonWidth, buttonHeight);
        button->SetAutoRepeat(true);
        return button;
    };
    m_upButton = makeArrow(kUpArrow);
    AddChild(m_upButton, WindowPlacement::kRightOfPrevious, nullptr, 0, 0, 0);
    m_downButton = makeArrow(kDownArrow);
    AddChild(m_downButton, WindowPlacement::kBelowPrevious, nullptr, 0, kDefaultOffset, 0);

    // Zero for both limits means no range, and AddStep then does not clamp.
    m_minimum = 0.0f;
    m_maximum = 0.0f;
    m_step = 1.0f;
    edit->SetRange(0.0f, 0.0f);
    BringChildToFront(edit);
}

void CJNumberEntry::SetChangeAction(BoundMethodAction* action)
{
    // Setting the same action again must not delete it; null removes the current one.
    if (m_changeAction != action)
        delete m_changeAction;
    m_changeAction = action;
}

void CJNumberEntry::SetTooltip(const DString& text, int mode)
{
    m_tooltipText = text;
    m_tooltipMode = mode;
}

// ---- the value --------------------------------------------------------------------------------

void CJNumberEntry::AnnounceChange()
{
    // The entry is still used after the action returns, so an action must not delete it on the
    // spot.
    if (m_changeAction)
        m_changeAction->Invoke();
    NotifyParent(WindowNotify::kChanged);
}

// With a range of 0 to 10, a value of 9 and a delta of 3 give 12, which plays the error sound and
// becomes 10. The change is announced even when the clamped value equals the old one.
void CJNumberEntry::AddStep(float delta)
{
    float value = m_editBox->GetTextAsFloat() + delta;
    if (m_minimum != 0.0f || m_maximum != 0.0f)
    {
        if (value < m_minimum)
        {
            JWindow_PlayErrorSound();
            value = m_minimum;
        }
        if (value > m_maximum)
        {
            JWindow_PlayErrorSound();
            value = m_maximum;
        }
    }
    m_editBox->SetTextFromFloat(value);
    AnnounceChange();
}

void CJNumberEntry::SetText(const DString& text)
{
    if (m_editBox)
        m_editBox->SetText(text);
    else
        CJWindow::SetText(text);
}

const char* CJNumberEntry::GetTextCStr()
{
    return m_editBox ? m_editBox->GetTextCStr() : CJWindow::GetTextCStr();
}

const DString& CJNumberEntry::GetText()
{
    return m_editBox ? m_editBox->GetText() : CJWindow::GetText();
}

int CJNumberEntry::GetTextAsInt()
{
    return m_editBox ? m_editBox->GetTextAsInt() : CJWindow::GetTextAsInt();
}

float CJNumberEntry::GetTextAsFloat()
{
    return m_editBox ? m_editBox->GetTextAsFloat() : CJWindow::GetTextAsFloat();
}

// ---- input --------------------------------------------------------------------------------------

bool CJNumberEntry::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (CJWindow::OnMouseTrack(point, delta, buttons, cursor))
        return true;
    // Only a drag with the right button held changes the value; with a step of 5, three pixels
    // upwards add 15.
    if (!(buttons & kRightButtonMask))
        return false;
    if (cursor)
        *cursor = GetWindowCursor(kMovingYCursor);
    // Upwards (a negative delta) raises the value, one step per pixel.
    if (delta.y != 0)
        AddStep(float(-delta.y) * m_step);
    return true;
}

bool CJNumberEntry::OnMouseWheel(int steps, const MousePoint&)
{
    (steps > 0 ? m_upButton : m_downButton)->ActivateByHotKey();
    return true;
}

bool CJNumberEntry::OnKeyDown(int key)
{
    // Pressing the button instead of calling AddStep keeps the keyboard on the same path as the
    // mouse.
    if (key == TypedKey::kUp || key == TypedKey::kDown)
    {
        (key == TypedKey::kUp ? m_upButton : m_downButton)->ActivateByHotKey();
        return true;
    }
    return CJWindow::OnKeyDown(key);
}

void CJNumberEntry::OnChildNotify(CJWindow* child, int code)
{
    if (!child)
        return;
    if (child == m_editBox)
    {
        // While PasteText is typing, changes are only noted, so that a paste gives one
        // announcement however often the box reports.
        if (code == WindowNotify::kChanged && m_holdingChanges)
            m_changeHeld = true;
        else if (code == WindowNotify::kChanged)
            AnnounceChange();
        else
            NotifyParent(code);
    }
    else if (child == m_upButton)
        AddStep(m_step);
    else if (child == m_downButton)
        AddStep(-m_step);
}

bool CJNumberEntry::Paste(bool doIt)
{
    // A mere question goes to the edit box, and so does a paste that arrives while another is
    // being typed, which keeps PasteText from nesting.
    if (!doIt || m_holdingChanges)
        return m_editBox->Paste(doIt);
    DString text;
    // The box is asked first whether it would take a paste; the clipboard is read only if it
    // agrees.
    if (!m_editBox->Paste(false) || !Clipboard_GetText(text))
        return false;
    PasteText(text);
    return true;
}

// Pastes all or nothing: if the box refused any of the text, the old text returns and nothing is
// announced here.
void CJNumberEntry::PasteText(const DString& text)
{
    const DString before = m_editBox->GetText();
    m_holdingChanges = true;
    m_changeHeld = false;
    m_editBox->TypeText(text);
    m_holdingChanges = false;
    if (m_editBox->GetRefusal().IsNotEmpty())
        m_editBox->SetText(before);
    else if (m_changeHeld)
        AnnounceChange();
}

void CJNumberEntry::BringChildToFront(CJWindow*)
{
    // Whichever child is asked for, the edit box stays in front, so clicking an arrow does not
    // take the typing focus from it.
    CJWindow::BringChildToFront(m_editBox);
}

bool CJNumberEntry::UpdateTooltip(const MousePoint& point)
{
    // Without a text of its own the control falls back to the base window's tooltip.
    if (m_tooltipText.IsEmpty())
        return CJWindow::UpdateTooltip(point);
    ShowTooltip(m_tooltipMode != 0, -1, m_tooltipText, -1, -1, 1);
    return true;
}
