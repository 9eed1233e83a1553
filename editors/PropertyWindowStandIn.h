#pragma once
// Stand-in for the editors' property window, replaced by the property
// window of the editors' issue: a dialog of tab pages, one per property
// group, with one row per shown property of the object. It saves nothing.
//
// Rows may rebuild the window from inside their own event handler and then
// read their own fields: the old rows and their controls are kept until
// the window's next update.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/CJDialog.h"

class CJMenuBar;
class CJTabControl;
class CObject;
class CPropertyCustomControl;
class CPropertyDescriptor;
class CPropertyEditor;

class CPropertyWindow : public CJDialog
{
public:
    CPropertyWindow(CJWindow* parent, CObject* object);
    ~CPropertyWindow() override;

    // The open property window, or null.
    static CPropertyWindow* GetCurrent();

    void Update(float seconds) override;
    // Offered to the custom controls, then to the rows, until one takes it.
    void OnChildNotify(CJWindow* child, int code) override;
    // The focused row's commands when it uses them, else the dialog's.
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;

    // Keeps the editor as a row; with a label, makes its name label (the
    // label and ":", cut to the width of "Max Name Length 1234567890:", the
    // help text as hover text); then the editor makes its controls.
    void AddPropertyEditor(CPropertyEditor* editor, const char* label);
    // The tab page of the owner descriptor's group ("General" for none),
    // made on first use.
    CJWindow* GetPageForProperty(CPropertyEditor* editor);
    // Builds the rows again for the same object.
    void Rebuild();
    // The row whose control holds the keyboard focus, or null.
    CPropertyEditor* FindRowOfFocus();
    // Selects the row's page and gives its first control the focus.
    void ShowRow(CPropertyEditor* editor);
    // Keeps the control (deleted with the window or its rebuild) and lets it
    // make its controls on its group's page, below the page's last control.
    void AddCustomControl(CPropertyCustomControl* control);
    // The window's menu bar, made on first use.
    CJMenuBar* GetMenuBar();
    // Takes a row's control off its page; it is deleted at the next update,
    // so the handler that retired it may still be running on it.
    void RetireControl(CJWindow* control);
    // The top, in pixels of the page's content, of a new row of controls:
    // below the page's children, moved down by the pending gap, which it
    // uses up.
    int32_t NextRowTop(CJWindow* page);
    // Moves the next row down by that many pixels more (room for a line
    // under a row's controls).
    void AddPendingGap(int32_t pixels) { m_pendingGap += pixels; }

    CObject* GetObject() const { return m_object; }
    const std::vector<CPropertyEditor*>& GetRows() const { return m_rows; }
    CJTabControl* GetTabs() const { return m_tabs; }

private:
    void Build();
    // Offers the focus change to every row.
    void ReportFocusChange();

    CObject* m_object;
    CJTabControl* m_tabs = nullptr;
    std::map<std::string, CJWindow*> m_pages;
    std::vector<CPropertyEditor*> m_rows;
    std::vector<CPropertyCustomControl*> m_customControls;
    CJMenuBar* m_menuBar = nullptr;
    CPropertyEditor* m_focusRow = nullptr;
    int32_t m_pendingGap = 0;
    // Retired by Rebuild, deleted at the next update.
    std::vector<CPropertyEditor*> m_oldRows;
    std::vector<CPropertyCustomControl*> m_oldCustomControls;
    std::vector<CJWindow*> m_oldWindows;
};

// The n-th row of the current window for that value base and descriptor.
CPropertyEditor* FindPropertyRow(const void* base, const CPropertyDescriptor* descriptor, uint32_t n);
