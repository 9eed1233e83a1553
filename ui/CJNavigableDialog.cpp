/*
 * Lets one dialog take another's place under the same parent and bring it back on closing.
 * ReplaceWith removes this dialog from the parent, adds the next one and has that one hold this
 * one hidden; Destroy or the destructor later returns the held window to the parent. Whatever
 * releases the held window empties the handle first, so it is given back or destroyed once. The
 * key handling moves the focus among the children and presses the default and cancel buttons.
 */
#include "ui/CJNavigableDialog.h"

#include "blit/BlitTypeRegistration.h"
#include "images/CFrameInterface.h"
#include "shell/TypedKeys.h"

CJNavigableDialog::CJNavigableDialog(CJWindow* parent) : CJDialog(parent)
{
    InitNavigable();
}

CJNavigableDialog::CJNavigableDialog(CJWindow* parent, const DString& text) : CJDialog(parent, text)
{
    InitNavigable();
}

CJNavigableDialog::CJNavigableDialog(CJWindow* parent, const char* text) : CJDialog(parent, DString(text ? text : ""))
{
    InitNavigable();
}

void CJNavigableDialog::InitNavigable()
{
    m_movable = false;
    m_replaced.Reset();
    m_defaultButton = nullptr;
    m_cancelButton = nullptr;
}

CJNavigableDialog::~CJNavigableDialog()
{
    GiveBackReplaced();
}

void CJNavigableDialog::Destroy()
{
    // A second call stops here, before anything is given back again.
    if (IsClosed())
        return;
    // This has to come before the base Destroy, while the parent can still be reached.
    GiveBackReplaced();
    CJDialog::Destroy();
}

void CJNavigableDialog::GiveBackReplaced()
{
    CJNavigableDialog* replaced = ReleaseReplaced();
    if (!replaced)
        return;
    CJWindow* parent = GetParent();
    if (!parent)
    {
        replaced->Destroy();
        return;
    }
    // In front, it becomes the parent's active child when the parent is active.
    parent->AddChildInFront(replaced, WindowPlacement::kNone, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // The saved rectangle is applied after the window is added, so it overrides whatever position
    // the adding gave it.
    replaced->SetRect(m_savedRect);
    replaced->SetVisible(true, false);
}

CJNavigableDialog* CJNavigableDialog::ReleaseReplaced()
{
    CJNavigableDialog* replaced = m_replaced.Get();
    m_replaced.Reset();
    return replaced;
}

void CJNavigableDialog::HoldReplaced(CJNavigableDialog* window, const FrameRect& savedRect)
{
    // Holding the same window again must not destroy it; only a different one is replaced.
    if (CJNavigableDialog* held = m_replaced.Get(); held && held != window)
        ReleaseReplaced()->Destroy();
    m_replaced = window;
    if (!window)
        return;
    m_savedRect = savedRect;
    window->SetVisible(false, false);
}

void CJNavigableDialog::DiscardReplacedWindows()
{
    CJNavigableDialog* replaced = ReleaseReplaced();
    if (!replaced)
        return;
    // If C replaced B and B replaced A, a call on C destroys A, then B, and leaves C itself open.
    replaced->DiscardReplacedWindows();
    replaced->Destroy();
}

void CJNavigableDialog::ReplaceWith(CJNavigableDialog* next, bool centred)
{
    CJWindow* parent = GetParent();
    if (!next || next == this || !parent)
        return;
    // The next screen blocks input behind it just as this one did.
    next->SetModal(IsModal());
    parent->RemoveChild(this);
    parent->AddChildInFront(next, centred ? WindowPlacement::kCentred : WindowPlacement::kNone, nullptr, kDefaultOffset,
                            kDefaultOffset, 0);
    // From here on next owns this dialog, which is out of the tree and hidden.
    next->HoldReplaced(this, GetRect());
}

void CJNavigableDialog::HandOverReplaced(CJNavigableDialog* other, bool centred)
{
    CJWindow* parent = GetParent();
    if (!other || other == this || !parent)
        return;
    // Taken out before Close, which would otherwise put the replaced window back into the parent.
    CJNavigableDialog* replaced = ReleaseReplaced();
    other->HoldReplaced(replaced, replaced ? replaced->GetRect() : FrameRect{0, 0, 0, 0});
    // This dialog may be gone after Close, so only the local parent and the argument are used
    // below.
    Close();
    parent->AddChildInFront(other, centred ? WindowPlacement::kCentred : WindowPlacement::kNone, nullptr,
                            kDefaultOffset, kDefaultOffset, 0);
}

void CJNavigableDialog::CloseDiscardingReplaced()
{
    // Emptying the chain first leaves Close with nothing to bring back.
    DiscardReplacedWindows();
    Close();
}

bool CJNavigableDialog::OnKeyDown(int key)
{
    if (CJWindow::OnKeyDown(key))
        return true;
    switch (key)
    {
    case TypedKey::kUp:
    case TypedKey::kLeft: return FocusPreviousChild();
    case TypedKey::kDown:
    case TypedKey::kRight: return FocusNextChild();
    case TypedKey::kEnter:
        // The first child is the focused one and gets Enter before the default button; with no
        // children Enter is not handled at all.
        if (!GetFirstChild())
            return false;
        // The child's press may delete this dialog; then it answered true.
        if (GetFirstChild()->ActivateByHotKey())
            return true;
        if (!m_defaultButton)
            return false;
        m_defaultButton->ActivateByHotKey();
        return true;
    // Unlike Enter, this key goes past the focused child.
    case TypedKey::kDefaultButton:
        if (!m_defaultButton)
            return false;
        m_defaultButton->ActivateByHotKey();
        return true;
    case TypedKey::kEscape:
        if (!m_cancelButton)
            return false;
        m_cancelButton->ActivateByHotKey();
        return true;
    default: return false;
    }
}

// ---- picture window ----------------------------------------------------------------------------

CJPictureWindow::CJPictureWindow(CJWindow* parent, CFrameInterface* picture, int32_t x, int32_t y)
    : CJNavigableDialog(parent, "CJPictureWindow"), m_picture(picture), m_x(x), m_y(y)
{
    if (picture)
        SetSize(int32_t(picture->GetWidth()), int32_t(picture->GetHeight()));
    SetBevelWidth(2);
}

void CJPictureWindow::Draw(CFrameInterface* frame)
{
    // The picture goes down first, so what the base window draws lands on top of it.
    if (m_picture && frame)
        frame->DrawAt(m_picture, m_x, m_y, GetNormalBlitType());
    CJWindow::Draw(frame);
}

bool CJPictureWindow::OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons,
                                   CSequence** cursor)
{
    return CJWindow::OnMouseTrack(point, delta, buttons, cursor);
}
