#pragma once
// Menus: windows whose children are menu entries. A bar sits in a window
// and lays its entries out in a row; a popup stacks them. A popup stays with
// the entry that owns it while closed and joins the tree only while open,
// in front of the bar's top-most window and modal, so one popup object
// serves every opening. Choosing an entry runs its action; nothing else
// tells the owner code.
#include "ui/CJWindow.h"
#include "ui/WindowHandle.h"

class CJMenuEntry;
class CJPopupMenu;

class CJMenu : public CJWindow
{
public:
    // The parent only seeds theme and font: menus enter the tree through
    // AddItem and OpenSubMenu.
    explicit CJMenu(CJWindow* parent);
    ~CJMenu() override;

    // Texture, raised bevel, then the entries.
    void Draw(CFrameInterface* frame) override;
    // The texture and the bevel follow the rectangle and the colours.
    bool MixOwnStillState(uint64_t& hash) override;
    // With an owner entry the popup goes back to it and is kept; without
    // one the menu is destroyed.
    bool Close() override;
    bool OnKeyDown(int key) override;
    // The entries ask their actions first.
    void SetActive(bool active) override;
    // Only the front entry is asked.
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    // The tooltip question ends here, with no tooltip.
    bool UpdateTooltip(const MousePoint& point) override;

    // Places the opened popup beside the entry, on the screen.
    virtual void OpenSubMenu(CJMenuEntry* entry, CJPopupMenu* popup);
    virtual void AddItem(CJMenuEntry* entry) = 0;
    // Closes this menu and the menus up the owner chain, until one refuses
    // (a bar) or has no owner. The menu may be deleted on the way.
    virtual void Dismiss();
    virtual void HideMenu() {}

    // Nothing on an empty menu or after a separator.
    void AddSeparator();
    CJMenuEntry* GetOwnerEntry() const { return m_ownerEntry.Get(); }
    // The entry that has the focus, or null.
    CJMenuEntry* GetFrontEntry() const;

protected:
    friend class CJMenuEntry;

    // Enter chooses the front entry; true with or without one.
    bool ChooseFrontEntry();
    // The two keys move the focus through the entries; Enter chooses.
    bool OnKeyDownWithArrows(int key, int previousKey, int nextKey);

    WindowHandleOf<CJMenuEntry> m_ownerEntry;
};

class CJMenuBar : public CJMenu
{
public:
    JWINDOW_STILL_STATE(CJMenuBar);
    explicit CJMenuBar(CJWindow* parent);

    // The bar stays: the dismiss walk ends here.
    bool Close() override { return false; }
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    // Below the entry, or above it when the top-most window has no room below.
    void OpenSubMenu(CJMenuEntry* entry, CJPopupMenu* popup) override;
    // Right of the previous entry.
    void AddItem(CJMenuEntry* entry) override;
};

class CJPopupMenu : public CJMenu
{
public:
    JWINDOW_STILL_STATE(CJPopupMenu);
    explicit CJPopupMenu(CJWindow* parent);

    // A press that nothing in the popup took, outside it, dismisses the chain.
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    // Below the previous entry; every entry as wide as the widest.
    void AddItem(CJMenuEntry* entry) override;
    void HideMenu() override;
};
