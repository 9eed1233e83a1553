#pragma once
// The dialog the game's screens are built on: it does not move when
// dragged, the arrow keys, Enter and Escape drive it, and it can take the
// place of another window. A screen opens the next one in its own place and
// hides itself; the dialog that takes its place owns it and, when
// destroyed, gives it back to the parent at its old rectangle. Each screen
// holds the one it replaced, so a chain of screens needs no stack. A held
// screen that is deleted by someone else (the game closing its main menu)
// tells its holder, which then has nothing to give back.
#include "ui/CJDialog.h"

class CFrameInterface;

class CJNavigableDialog : public CJDialog
{
public:
    // The default button is pressed by Enter when the focused child does not
    // act, and by TypedKey::kDefaultButton.
    explicit CJNavigableDialog(CJWindow* parent);
    CJNavigableDialog(CJWindow* parent, const DString& text);
    CJNavigableDialog(CJWindow* parent, const char* text);
    // Gives the replaced window back to the parent, or deletes it when the
    // parent is gone.
    ~CJNavigableDialog() override;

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
    CJWindow* GetReplacedWindow() const { return m_replaced; }

private:
    void InitNavigable();
    // Takes the window in, hidden; a window held before is deleted.
    void HoldReplaced(CJNavigableDialog* window, const FrameRect& savedRect);
    // Gives the held window up: returned, no longer tied to this dialog.
    CJNavigableDialog* ReleaseReplaced();

    CJNavigableDialog* m_replaced = nullptr;
    CJNavigableDialog* m_heldBy = nullptr; // the dialog that holds this one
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
