#pragma once
// The entries of a menu: items with a text, an action and perhaps a
// submenu, and separators. An entry owns its action and its closed submenu;
// an open submenu lives in the window tree and points back at the entry
// that opened it, and whichever of the two goes first unlinks the other.
#include "ui/CJWindow.h"
#include "ui/WindowHandle.h"

class BoundMethodAction;
class CJMenu;
class CJPopupMenu;

class CJMenuEntry : public CJWindow
{
public:
    explicit CJMenuEntry(CJWindow* parent);
    ~CJMenuEntry() override;

    void Draw(CFrameInterface* frame) override;
    // The highlight, the arrow and the shortcut's underline.
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CJMenuEntry);
    // Left or right: an entry with a closed submenu opens it on the press.
    bool OnMouseDown(int button, const MousePoint& point) override;
    // Left or right: any entry is chosen on the release over it.
    bool OnMouseUp(int button, const MousePoint& point) override;
    // Highlights and focuses the entry under the pointer, disabled or not.
    bool OnMouseMove(const MousePoint& point, const MousePoint& delta, CSequence** cursor) override;
    // Shortcuts of the items in a closed submenu work too.
    bool OnHotKey(int key) override;
    bool ActivateByHotKey() override;
    void UpdateEnabledState() override;

    // Opens the submenu, or runs the action and closes the menus up to the
    // bar. The entry and its menus may be deleted on the way: callers touch
    // nothing of them afterwards.
    virtual void Choose();
    virtual bool DismissMenus();
    virtual bool IsSeparator() { return false; }

    // The menu the entry sits in, or null.
    CJMenu* GetMenu() const;
    bool IsHighlighted() const { return m_highlighted; }
    CJPopupMenu* GetOpenPopup() const { return m_openPopup.Get(); }
    CJPopupMenu* GetSubMenu() const { return m_subMenu; }
    BoundMethodAction* GetAction() const { return m_action; }
    bool ShowsArrow() const { return m_showArrow; }

protected:
    friend class CJMenu;

    // Whether the entry may act on this press or release.
    bool CanActOn(int button, const MousePoint& point);
    // The open popup leaves the tree and forgets this entry.
    void DetachOpenPopup();
    // The submenu arrow at the right edge.
    void DrawArrow(CFrameInterface* frame);

    bool m_highlighted = false;
    WindowHandleOf<CJPopupMenu> m_openPopup;
    BoundMethodAction* m_action = nullptr;
    CJPopupMenu* m_subMenu = nullptr;
    bool m_showArrow = false;
};

class CJMenuItem : public CJMenuEntry
{
public:
    JWINDOW_STILL_STATE(CJMenuItem);
    // The item owns the action (or null). A shortcut key (0: none) becomes
    // the hot key: underlined where the text holds it, else named after it.
    CJMenuItem(CJWindow* parent, const char* text, BoundMethodAction* action, int shortcutKey);

    void Draw(CFrameInterface* frame) override;
    // Sized to the text plus the bevel on each side.
    void SetText(const DString& text) override;

    // Replaces (and deletes) the closed submenu.
    void SetSubMenu(CJPopupMenu* popup, bool showArrow);

private:
    void SizeToText();
};

class CJMenuSeparator : public CJMenuEntry
{
public:
    JWINDOW_STILL_STATE(CJMenuSeparator);
    // Disabled, no tab stop, 1 x 4; a popup widens it.
    explicit CJMenuSeparator(CJWindow* parent);

    void Draw(CFrameInterface* frame) override;
    bool IsSeparator() override { return true; }
};
