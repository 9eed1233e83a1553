#pragma once
// The property window: the generic editor of one registered object. One row
// per shown property, on one tab page per property group; the rows and the
// class's custom controls make their own controls, the window supplies the
// pages, the name labels, the focus bookkeeping, the clipboard routing, a
// "Back" history of the objects edited before, and saves the owner's file
// when it closes. At most one window is current.
//
// Rows may close or rebuild the window from inside their own handlers: a
// closed window is hidden and deleted with its rows at its next update, so a
// handler returning through it still reads live objects.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "ui/CJDialog.h"

class CJButton;
class CJEditBox;
class CJMenuBar;
class CJTabControl;
class CObject;
class CPropertyCustomControl;
class CPropertyDescriptor;
class CPropertyEditor;
class CPropertyWindow;

// One tab page: paints the band of the focused row and focuses a row on a
// click anywhere in its band.
class CPropertyPage : public CJWindow
{
public:
    CPropertyPage(CPropertyWindow* window, CJWindow* parent, const DString& group);
    ~CPropertyPage() override;

    void Draw(CFrameInterface* frame) override;
    // The focused row's band.
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CPropertyPage);
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    // As a dialog: no hover text of its own.
    bool UpdateTooltip(const MousePoint& point) override;

    // The band of a row label on this page (page content coordinates).
    void GetBand(CJWindow* label, int32_t* top, int32_t* bottom) const;
    CPropertyWindow* GetPropertyWindow() const { return m_window; }

private:
    CPropertyWindow* m_window;
};

struct PropertyPageEntry
{
    DString group;
    CJWindow* firstLabel = nullptr;
    CJWindow* lastLabel = nullptr;
    CPropertyPage* page = nullptr;
};

// One step of the "Back" history.
struct PropertyHistoryEntry
{
    CObject* object = nullptr;
    CObject* owner = nullptr;
    uint32_t tab = 0;
    int32_t scroll = 0;
};

constexpr uint32_t kPropertyHistoryCapacity = 100;

class CPropertyWindow : public CJDialog
{
public:
    // keepHistory false starts a new history with this object. The caller
    // adds the window to its parent.
    CPropertyWindow(CJWindow* parent, CObject* object, CObject* owner, bool keepHistory);
    ~CPropertyWindow() override;

    // The open property window, or null.
    static CPropertyWindow* GetCurrent();

    void Update(float seconds) override;
    // Its frame; false while a rebuild or a close waits for the next update.
    bool MixOwnStillState(uint64_t& hash) override;
    JWINDOW_STILL_STATE(CPropertyWindow);
    bool OnMouseDown(int button, const MousePoint& point) override;
    bool OnKeyDown(int key) override;
    void OnChildNotify(CJWindow* child, int code) override;
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    void SetRect(const FrameRect& rect) override;
    // The close button and closing by the toolkit: saves the owner, then goes.
    bool Close() override;
    // The rows' own windows close with it.
    void Destroy() override;
    // The back button, then the custom controls, then the rows.
    virtual bool HandlePropertyNotify(CJWindow* child, int code);

    // Keeps the editor as a row; with a label, makes its name label (the
    // label and ":", cut to the width of "Max Name Length 1234567890:", the
    // help text as hover text); then the editor makes its controls.
    void AddPropertyEditor(CPropertyEditor* editor, const char* label);
    // The tab page of the row's top-level group ("General" for none), made
    // on first use.
    CJWindow* GetPageForProperty(CPropertyEditor* editor);
    void AddCustomControl(CPropertyCustomControl* control);
    // Reopens the window for the same object and owner, keeping the history,
    // the selected page and its scroll position, and the row that had the
    // keyboard; in front, or else where it stood among its host's windows.
    void Rebuild(bool inFront = true);
    // Its object changed by an edit made elsewhere (another window, a
    // dialog, the editor): the rows may show slots that moved or went. The
    // window builds itself again at its next update, where it stands, and
    // until then takes no row's control or edit command.
    void FollowChangeElsewhere();
    bool IsChangedElsewhere() const { return m_changedElsewhere; }
    // The row holding the focus on the selected page, or null.
    CPropertyEditor* FindRowOfFocus();
    // Selects the row's page and gives its first control the focus.
    void ShowRow(CPropertyEditor* editor);
    // Takes a row's control off its page: closed, it is deleted once the
    // passes are over, so its handler may still be running.
    void RetireControl(CJWindow* control);
    // The top, in pixels of the page's content, of a new row: below the
    // page's children, moved down by the pending gap, which it uses up.
    int32_t NextRowTop(CJWindow* page);
    void AddPendingGap(int32_t pixels) { m_pendingGap += pixels; }

    // Saves the owner, steps the history, stops being current and closes
    // (deleted once the pass is over). reopenOwner is the owner of the
    // window that replaces it, if any.
    void CloseWindow(CObject* reopenOwner);
    // Closed as a property window: saved (or abandoned) and no longer current.
    bool IsFinished() const { return m_finished; }
    // Stops being current and closes without saving anything: its object
    // or owner is going.
    void Abandon();
    // Something other than the window frees an object its rows show: hidden
    // now, it closes at its next update.
    void CloseAtUpdate();
    // Whether a row reads the object's values.
    bool ShowsRowsOf(const CObject* object) const;
    // While the window's own rows or edit commands act.
    bool IsActing() const { return m_acting > 0; }

    CObject* GetObject() const { return m_object; }
    CObject* GetOwner() const { return m_owner; }
    // A field holding the focus has typing not yet ended by Return or a
    // move of the focus.
    bool IsTyping();
    bool IsEditable() const { return m_editable; }
    CJMenuBar* GetMenuBar() const { return m_menuBar; }
    CJButton* GetBackButton() const { return m_backButton; }
    // Whether Back has an entry of another object to open.
    bool CanGoBack() const;
    // Back shown and pressable only while CanGoBack (entries before this one
    // leave the history as their objects go).
    void ShowBackAsHistoryAllows();
    const std::vector<CPropertyEditor*>& GetRows() const { return m_rows; }
    const std::vector<CPropertyCustomControl*>& GetCustomControls() const { return m_customControls; }
    const std::vector<PropertyPageEntry>& GetPages() const { return m_pages; }
    CJTabControl* GetTabs() const { return m_tabs; }
    // The band of the row under a point of the page, or null.
    CPropertyEditor* RowAt(CPropertyPage* page, int32_t y);

    void SavePlacement(const char* section, bool withSize) override;

private:
    PropertyPageEntry& FindOrAddPage(const DString& group);
    // The edit box at the end of the focus chain, or null.
    CJEditBox* FocusedEditBox();
    void BuildMenus();
    void AlignLabels();
    // Pages taller than limit or wider than widthLimit scroll.
    void LimitPages(int32_t limit, int32_t widthLimit);
    void MakeTitle();
    // Back: reopens the entry before the newest.
    void GoBack();
    void RebuildWhereItStands();
    // Adds (insert) or removes the object's value of a dynamic property; the
    // window opens again with its rows.
    void InsertProperty(CPropertyDescriptor* descriptor, bool insert);
    void OpenDependencies();
    bool CanOpenDependencies();
    void SaveOwnerAndHistory(CObject* reopenOwner, bool mayReport);
    friend class InsertPropertyAction;

    CJMenuBar* m_menuBar = nullptr;
    int32_t m_pendingGap = 0;
    CObject* m_object;
    CObject* m_owner;
    bool m_editable = false;
    // The owner's file is the game's own: nothing here changes it.
    bool m_gameOwner = false;
    std::vector<CPropertyEditor*> m_rows;
    std::vector<CPropertyCustomControl*> m_customControls;
    CPropertyEditor* m_currentRow = nullptr;
    std::vector<PropertyPageEntry> m_pages;
    CJButton* m_backButton = nullptr;
    CJTabControl* m_tabs = nullptr;
    bool m_finished = false;
    bool m_closeAtUpdate = false;
    bool m_changedElsewhere = false;
    uint32_t m_acting = 0;
    bool m_building = true;
};

// The n-th (from 0) row of the current window for that value base and
// descriptor; null without a window or such a row.
CPropertyEditor* FindPropertyRow(const void* base, const CPropertyDescriptor* descriptor, uint32_t n);

// Where the property windows open: the level editor while it exists, tests
// their screen window; null: nothing opens.
void PropertyWindow_SetHost(CJWindow* host);
CJWindow* PropertyWindow_GetHost();
// Told after a row or a custom control took a notice of its controls, with
// the edited object: a value may have changed. Null: nobody.
void PropertyWindow_SetEditListener(void (*listener)(CObject* object));
// Closes the current window and opens one for the object, continuing the
// history, in front in the host.
void LevelEditor_OpenPropertyWindow(CObject* object, CObject* owner);
// The same, for a window rebuilding itself.
void LevelEditor_ReopenPropertyWindow(CObject* object, CObject* owner);
// Opens a window in the host, starting a new history when keepHistory is
// false (the level editor's own commands).
CPropertyWindow* PropertyWindow_Open(CObject* object, CObject* owner, bool keepHistory);
// Closes the current property window, if any.
void ClosePropertyWindow();
// Empties the Back history: it belongs to the round being edited, and an
// editor opened on another round or set starts its own.
void PropertyHistory_Clear();
// Empties the history and forgets the host, the edit listener, the owner's
// first copy and the current window (left unsaved): the game calls it as it
// goes, taking the windows' host with it.
void PropertyWindow_ForgetAll();
