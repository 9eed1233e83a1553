/*
 * Turns mouse, key and hot key input into clicks and carries the state the look draws from. A left
 * press sets the pressed flag, moves keep the pointer-inside flag current, and the release clicks
 * if both still hold. Click, Press and PressSteps then lead to the action or the parent's notice;
 * the toggle and switch buttons override Click to change the check before PressSteps. Group
 * members are linked in a ring that Setup builds, SetChecked walks and the destructor closes.
 */
#include "ui/CJButton.h"

#include "images/CFrameInterface.h"
#include "images/LevelEditorState.h"
#include "objects/BoundMethodAction.h"
#include "objects/CoreMessages.h"
#include "shell/TypedKeys.h"
#include "ui/CSkinLook.h"
#include "ui/CSkinTheme.h"
#include "ui/InterfaceSound.h"
#include "foundation/StillHash.h"

namespace
{

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
// A held press starts a drag past this squared distance.
constexpr int64_t kDragStartDistance = 16;

// Setting the same action again must not delete it, as the slot goes on using it.
void Replace(BoundMethodAction*& slot, BoundMethodAction* action)
{
    if (slot != action)
        delete slot;
    slot = action;
}

} // namespace

CJButton::CJButton(CJWindow* parent) : CJWindow(parent)
{
    Setup(nullptr);
}

CJButton::CJButton(CJWindow* parent, const char* text, CJButton* groupPartner) : CJWindow(parent, text)
{
    Setup(groupPartner);
}

CJButton::CJButton(CJWindow* parent, const DString& text, CJButton* groupPartner) : CJWindow(parent, text)
{
    Setup(groupPartner);
}

void CJButton::Setup(CJButton* groupPartner)
{
    SetTooltipWithChildren(true);
    SetOutlined(true);
    if (CSkinTheme* theme = GetSkinTheme())
        m_look = theme->CreateButtonLook(this);
    SizeToText();
    if (groupPartner)
        groupPartner->SetTabStop(false);
    else
        SetTabStop(true);
    SetHotKeyOnItself(true);
    m_checked = 0;
    if (groupPartner)
    {
        // The new member goes in right after its partner. A lone partner gives a ring of two; with
        // A to B to A, adding C at A gives A to C to B to A.
        m_groupNext = groupPartner->m_groupNext ? groupPartner->m_groupNext : groupPartner;
        groupPartner->m_groupNext = this;
    }
}

CJButton::~CJButton()
{
    delete m_action;
    delete m_rightClickAction;
    delete m_doubleClickAction;
    delete m_look;
    // The ring closes over the leaving member.
    if (m_groupNext)
    {
        // The search needs the links intact, so it comes before the unlinking. In a ring of two
        // the survivor gets null and is ungrouped again, not linked to itself.
        CJButton* previous = GetGroupPrevious();
        previous->m_groupNext = m_groupNext == previous ? nullptr : m_groupNext;
    }
}

// The look draws from the press, the pointer, the check and the images; a
// flash shows for one frame.
bool CJButton::MixOwnStillState(uint64_t& hash)
{
    StillHash_Mix(hash, m_look);
    StillHash_Mix(hash, m_pressed);
    StillHash_Mix(hash, m_pointerInside);
    StillHash_Mix(hash, m_highlighted);
    StillHash_Mix(hash, m_flash);
    StillHash_Mix(hash, m_checked);
    StillHash_Mix(hash, m_textAlignment);
    for (CFrameInterface* image : {m_normalImage, m_pressedImage, m_borderImage, m_disabledImage})
        StillHash_Mix(hash, image);
    return true;
}

void CJButton::IncludeOwnDrawing(FrameRect& bounds)
{
    if (m_look)
        m_look->IncludeDrawing(*this, bounds);
}

void CJButton::Draw(CFrameInterface* frame)
{
    if (m_look)
        m_look->Draw(frame);
    m_flash = false;
    CJWindow::Draw(frame);
}

bool CJButton::OnDoubleClick(int button, const MousePoint& point, bool* taken)
{
    if (CJWindow::OnDoubleClick(button, point, taken))
        return true;
    if (button == kLeftButton && m_doubleClickAction)
    {
        m_doubleClickAction->Invoke();
        return true;
    }
    return false;
}

bool CJButton::IsInside(const MousePoint& point)
{
    const MousePoint local{point.x - m_screenRect.left, point.y - m_screenRect.top};
    if (local.x < 0 || local.y < 0 || local.x >= m_contentWidth || local.y >= m_contentHeight)
        return false;
    // The pixels count only when pressed and border images are both set and the hit test is on;
    // otherwise the whole rectangle is the button.
    if (m_pressedImage && m_borderImage && m_imageHitTest)
        return HitTestImage(local, m_pressedImage);
    return true;
}

bool CJButton::OnMouseDown(int button, const MousePoint& point)
{
    if (button == kLeftButton && m_pressed)
        return true;
    if (CJWindow::OnMouseDown(button, point))
        return true;
    if (button == kRightButton)
    {
        if (!m_rightClickAction)
            return false;
        m_rightClickAction->Invoke();
        return true;
    }
    if (button != kLeftButton || !IsInside(point))
        return false;
    // Kept relative to the button with the scroll added, the same measure OnMouseMove uses for the
    // drag distance.
    m_buttonPressPoint = MousePoint{point.x - m_screenRect.left + ScrollX(), point.y - m_screenRect.top + ScrollY()};
    m_pressed = true;
    m_pointerInside = true;
    if (m_autoRepeat)
        ScheduleMouseRepeat(0, 0);
    return true;
}

bool CJButton::OnMouseUp(int button, const MousePoint& point)
{
    const bool result = CJWindow::OnMouseUp(button, point);
    if (button != kLeftButton || !m_pressed)
        return result;
    // Cleared before the click, so an action that runs now sees the button released.
    m_pressed = false;
    // A release outside cancels the press, and so does one while a mouse repeat is due.
    if (m_pointerInside && !IsMouseRepeatDue())
        Click();
    return true;
}

void CJButton::OnMouseRepeat(int, const MousePoint&)
{
    Click();
}

bool CJButton::OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor)
{
    if (CJWindow::OnMouseMove(point, delta, cursor))
        return true;
    const bool wasInside = m_pointerInside;
    const FrameRect& visible = m_visibleScreenRect;
    m_pointerInside = visible.Contains(point.x, point.y) && IsInside(point);
    if (m_pointerInside && !wasInside && IsEnabled())
        OnPointerEnter();
    if (!m_dragStart || GetCapturedButtons() != 0 || !m_pressed)
        return false;
    const int64_t dx = int64_t(point.x - m_screenRect.left + ScrollX()) - m_buttonPressPoint.x;
    const int64_t dy = int64_t(point.y - m_screenRect.top + ScrollY()) - m_buttonPressPoint.y;
    // Both sides are squared, which spares a root: 4 across and 0 down gives 16 and is still a
    // click, 3 and 3 gives 18 and drags.
    if (dx * dx + dy * dy <= kDragStartDistance)
        return false;
    m_pressPoint = point;
    m_dragDistance = 0;
    // If the tracker refuses, the press stays and can still become a click.
    if (!OnMouseTrack(point, MousePoint{0, 0}, 1u << kLeftButton, cursor))
        return false;
    // The drag takes the press over: without the flag the release cannot click, and the left
    // button is marked as captured instead.
    m_pressed = false;
    m_capturedButtons = uint8_t(m_capturedButtons | (1u << kLeftButton));
    return true;
}

bool CJButton::OnKeyDown(int key)
{
    if (LevelEditor_IsOpen())
    {
        if (key == TypedKey::kSpace)
        {
            Click();
            return true;
        }
        if ((key == TypedKey::kRight || key == TypedKey::kLeft) && m_groupNext)
        {
            // The ring has no end, so the arrows wrap around the group.
            CJButton* member = key == TypedKey::kRight ? m_groupNext : GetGroupPrevious();
            if (m_parent)
                m_parent->BringChildToFront(member);
            member->Click();
            return true;
        }
    }
    return CJWindow::OnKeyDown(key);
}

bool CJButton::ActivateByHotKey()
{
    if (!IsEnabledFlag())
        return false;
    Click();
    return true;
}

void CJButton::UpdateEnabledState()
{
    if (m_action && m_action->HasTest())
        SetEnabled(m_action->IsEnabled());
}

bool CJButton::UpdateTooltip(const MousePoint& point)
{
    // A point outside the button's shape, such as a clear pixel of its image, gets the parent's
    // tooltip.
    if (!IsInside(point))
        return m_parent ? m_parent->UpdateTooltip(point) : false;
    if (m_tooltipText.IsEmpty())
        return CJWindow::UpdateTooltip(point);
    ShowTooltip(m_tooltipMode != 0, m_tooltipUnderline, m_tooltipText, -1, -1, m_tooltipUnderlineLength);
    return true;
}

bool CJButton::HandleLookMessage(CMessage& message)
{
    return m_look && m_look->HandleMessage(message);
}

void CJButton::SizeToText()
{
    if (m_look)
        m_look->FitToText();
}

// Checks this button and, in a group, clears the others and takes the tab stop. Each cleared
// member returns at the zero test, so the calls nest one deep and the walk over the ring is not
// started again.
void CJButton::SetChecked(int value)
{
    m_checked = value;
    if (!m_groupNext)
        return;
    SetTabStop(value != 0);
    if (value == 0)
        return;
    for (CJButton* member = m_groupNext; member != this; member = member->m_groupNext)
        if (member->GetChecked())
            member->SetChecked(0);
}

bool CJButton::ConsumePress()
{
    const bool pending = m_pressPending;
    m_pressPending = false;
    return pending;
}

void CJButton::Click()
{
    PlayClickSound();
    Press();
}

void CJButton::Press()
{
    PressSteps();
}

void CJButton::PressSteps()
{
    // Set before the action or notice, so a handler can already consume the press.
    m_pressPending = true;
    if (IsShown())
        m_flash = true;
    if (m_action)
        m_action->Invoke();
    else
        NotifyParent(WindowNotify::kChosen);
}

bool CJButton::HitTestImage(const MousePoint& point, CFrameInterface* frame)
{
    return frame && frame->IsPixelOpaque(point.x + ScrollX(), point.y + ScrollY());
}

void CJButton::BroadcastSound(const char* name)
{
    JWindow_PlaySound(name);
}

void CJButton::PlayClickSound()
{
    BroadcastSound("UI/Button Action.wav");
}

bool CJButton::IsShownDown()
{
    return (m_pressed && m_pointerInside) || m_flash || GetChecked() != 0;
}

CJButton* CJButton::GetGroupPrevious()
{
    CJButton* member = this;
    // The links run one way, so the previous member is found by going all the way round; an
    // ungrouped button gets itself.
    while (member->m_groupNext && member->m_groupNext != this)
        member = member->m_groupNext;
    return member;
}

void CJButton::SetAction(BoundMethodAction* action)
{
    Replace(m_action, action);
}

void CJButton::SetDoubleClickAction(BoundMethodAction* action)
{
    Replace(m_doubleClickAction, action);
}

void CJButton::SetRightClickAction(BoundMethodAction* action)
{
    Replace(m_rightClickAction, action);
}

void CJButton::SetImage(CFrameInterface* frame, bool pressedImage, bool centre)
{
    m_centreImage = centre;
    (pressedImage ? m_pressedImage : m_normalImage) = frame;
    if (!frame)
        return;
    // Must come before the size: with a bevel of 2 a 32 by 16 normal image makes 36 by 20, a
    // pressed one 32 by 16.
    if (pressedImage)
    {
        SetOutlined(false);
        m_bevelWidth = 0;
    }
    SetSize(frame->GetWidth() + 2 * m_bevelWidth, frame->GetHeight() + 2 * m_bevelWidth);
    if (m_parent)
        m_parent->GrowToFit(this, -1000);
    // The button's text becomes the tooltip unless one is set, with the hot key letter underlined;
    // -1 means no underline.
    if (m_tooltipText.IsEmpty() && !m_text.IsEmpty())
    {
        m_tooltipText = m_text;
        m_tooltipMode = 1;
        const bool hasLetter = GetHotKeyPosition() != kNoHotKeyPosition;
        m_tooltipUnderline = hasLetter ? GetHotKeyPosition() : -1;
        m_tooltipUnderlineLength = hasLetter ? 1 : 0;
    }
}

void CJButton::SetTooltip(const DString& text, int mode)
{
    m_tooltipText = text;
    m_tooltipMode = mode;
    // The old underline belonged to the old text.
    m_tooltipUnderline = -1;
}

void CJButton::SetTooltipText(const char* text, int mode)
{
    SetTooltip(DString(text ? text : ""), mode);
}

// ---- toggle and switch buttons -------------------------------------------------------------------

CJToggleButton::CJToggleButton(CJWindow* parent, const char* text, CJButton* groupPartner)
    : CJButton(parent, text, groupPartner)
{}

CJToggleButton::CJToggleButton(CJWindow* parent, const DString& text, CJButton* groupPartner)
    : CJButton(parent, text, groupPartner)
{}

bool CJToggleButton::ActivateByHotKey()
{
    // A checked toggle refuses its hot key even outside a group, where Click would uncheck it.
    if (GetChecked() || !IsEnabledFlag())
        return false;
    Click();
    return true;
}

void CJToggleButton::Click()
{
    // A radio button already chosen does nothing at all: no sound, no pending press, no action.
    if (GetChecked() && GetGroupNext())
        return;
    PlayClickSound();
    SetChecked(GetChecked() ? 0 : 1);
    PressSteps();
}

void CJToggleButton::PlayClickSound()
{
    BroadcastSound("UI/Button Switch.wav");
}

CJSwitchButton::CJSwitchButton(CJWindow* parent, const DString& text, CJButton* groupPartner)
    : CJButton(parent, text, groupPartner)
{}

void CJSwitchButton::Click()
{
    PlayClickSound();
    // No group test here, so a click can leave a group with nothing checked; checking still clears
    // the others through SetChecked.
    SetChecked(GetChecked() ? 0 : 1);
    PressSteps();
}

void CJSwitchButton::PlayClickSound()
{
    BroadcastSound("UI/Button Switch.wav");
}
