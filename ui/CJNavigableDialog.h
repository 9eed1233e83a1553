#pragma once
// The dialog the game's screens are built on: it does not move when
// dragged, the arrow keys, Enter and Escape drive it, and it can take the
// place of another window. A screen opens the next one in its own place and
// hides itself; the dialog that takes its place owns it and, when
// closed, gives it back to the parent at its old rectangle. Each screen
// holds the one it replaced, so a chain of screens needs no stack. It holds
// it by a handle: a held screen that someone else closes (the game closing
// its main menu) leaves its holder nothing to give back.
#include "ui/CJDialog.h"
#include "ui/WindowHandle.h"

class CFrameInterface;

class CJNavigableDialog : public CJDialog
{
public:
    // The default button is pressed by Enter when the focused child does not
    // act, and by TypedKey::kDefaultButton.
    explicit CJNavigableDialog(CJWindow* parent);
    CJNavigableDialog(CJWindow* parent, const DString& text);
    CJNavigableDialog(CJWindow* parent, const char* text);
    // Deleted without a close: as Destroy does, or the replaced window goes
    // too when there is no parent.
    ~CJNavigableDialog() override;

    // Gives the replaced window back to the parent, or closes it when there
    // is no parent, then closes.
    void Destroy() override;

    bool OnKeyDown(int key) override;
    // Deletes the chain of replaced windows, the oldest first.
    void DiscardReplacedWindows() override;
    bool IsNavigable() override { return true; }

    // Puts next in this dialog's place (centred or where it stands) and
    // hides this one inside it. This dialog must have a parent.
    void ReplaceWith(CJNavigableDialog* next, bool centred);
    // Closes this dialog and puts other in its place, passing on the window
    // this one replaced. This dialog must have a parent.
    void HandOverReplaced(CJNavigableDialog* other, bool centred);
    // Ends without bringing back what it replaced.
    void CloseDiscardingReplaced();

    void SetDefaultButton(CJWindow* button) { m_defaultButton = button; }
    void SetCancelButton(CJWindow* button) { m_cancelButton = button; }
    CJWindow* GetDefaultButton() const { return m_defaultButton; }
    CJWindow* GetCancelButton() const { return m_cancelButton; }
    CJWindow* GetReplacedWindow() const { return m_replaced.Get(); }

private:
    void InitNavigable();
    // Takes the window in, hidden; a window held before is deleted.
    void HoldReplaced(CJNavigableDialog* window, const FrameRect& savedRect);
    // Gives the held window up: returned, no longer tied to this dialog.
    CJNavigableDialog* ReleaseReplaced();
    // The held window back in the parent, in front; closed without one.
    void GiveBackReplaced();

    WindowHandleOf<CJNavigableDialog> m_replaced;
    CJWindow* m_defaultButton = nullptr;
    CJWindow* m_cancelButton = nullptr;
    FrameRect m_savedRect{0, 0, 0, 0};
};

// A navigable dialog that shows one picture (not owned) and no frame.
class CJPictureWindow : public CJNavigableDialog
{
public:
    CJPictureWindow(CJWindow* parent, CFrameInterface* picture, int32_t x, int32_t y);

    void Draw(CFrameInterface* frame) override;
    bool OnMouseTrack(const MousePoint& point, const MousePoint& delta, uint32_t buttons, CSequence** cursor) override;

    CFrameInterface* GetPicture() const { return m_picture; }

private:
    CFrameInterface* m_picture;
    int32_t m_x;
    int32_t m_y;
};
