/*
 * Builds a tabbed dialog for one object by walking its class's property descriptors, whose editors
 * join as rows through AddPropertyEditor. Notifications go to the custom controls and then the
 * rows, and edit commands to the focused row, before the dialog gets either. A rebuild only moves
 * the old rows, controls and tabs to retired lists, and the next Update deletes them, so a handler
 * still running on them can finish. A file-wide pointer to the newest window lets FindPropertyRow
 * search its rows.
 */
#include "editors/PropertyWindowStandIn.h"

#include <algorithm>

#include "editors/CPropertyCustomControl.h"
#include "editors/CPropertyEditor.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/CPropertyDescriptor.h"
#include "ui/CJMenu.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"

namespace {

CPropertyWindow* g_current = nullptr;

} // namespace

CPropertyWindow::CPropertyWindow(CJWindow* parent, CObject* object) : CJDialog(parent), m_object(object)
{
    // Set before Build, so code that runs while the rows are made already finds this window
    // through GetCurrent.
    g_current = this;
    Build();
}

CPropertyWindow::~CPropertyWindow()
{
    // A newer window may have taken the pointer over, and closing this one must not clear it.
    if (g_current == this)
        g_current = nullptr;
    for (CPropertyEditor* row : m_rows)
        delete row;
    for (CPropertyEditor* row : m_oldRows)
        delete row;
    for (CPropertyCustomControl* control : m_customControls)
        delete control;
    for (CPropertyCustomControl* control : m_oldCustomControls)
        delete control;
    // These windows were taken off their parents when retired, so nothing else in the window tree
    // deletes them.
    for (CJWindow* window : m_oldWindows)
        delete window;
}

CPropertyWindow* CPropertyWindow::GetCurrent()
{
    return g_current;
}

// Expects m_rows and m_customControls to be empty, as the constructor and Rebuild leave them.
// Without an object it stops at an empty tab control.
void CPropertyWindow::Build()
{
    m_tabs = new CJTabControl(this);
    AddChild(m_tabs, 1, nullptr, kDefaultOffset, kDefaultOffset, 0);
    // The old pages went with the old tabs; a group name still in the map would put new rows on a
    // retired page.
    m_pages.clear();
    m_focusRow = nullptr;
    m_pendingGap = 0;
    if (!m_object)
        return;
    CClassInfo* info = m_object->GetClassInfo();
    for (uint32_t i = 0; info && i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* descriptor = info->GetProperty(i);
        if (descriptor->GetEditorFlags() != CPropertyDescriptor::kEditorHidden)
            descriptor->CreateEditor(this, m_object, descriptor, descriptor->GetName());
    }
    m_object->AddCustomEditorControls(this);
    // A second pass, run once every row and custom control exists, so a descriptor can finish its
    // work with the whole window in place. Hidden properties are included.
    for (uint32_t i = 0; info && i < info->GetPropertyCount(); ++i)
        info->GetProperty(i)->FinishEditors(this, m_object);
    m_tabs->FitPages();
    m_tabs->SelectTab(0);
}

void CPropertyWindow::Rebuild()
{
    // Appends instead of replacing, so two rebuilds before one update keep both sets of rows until
    // it comes.
    m_oldRows.insert(m_oldRows.end(), m_rows.begin(), m_rows.end());
    m_rows.clear();
    m_oldCustomControls.insert(m_oldCustomControls.end(), m_customControls.begin(), m_customControls.end());
    m_customControls.clear();
    if (m_menuBar)
    {
        // The object adds its menus again.
        RetireControl(m_menuBar);
        // Cleared so that GetMenuBar makes a new bar instead of returning the retired one.
        m_menuBar = nullptr;
    }
    if (m_tabs)
    {
        m_tabs->SetVisible(false, false);
        RemoveChild(m_tabs);
        m_oldWindows.push_back(m_tabs);
        m_tabs = nullptr;
    }
    Build();
}

// Hands the control over to this window, whose next Update deletes it. Retiring the same control
// twice, or deleting it elsewhere, would delete it twice.
void CPropertyWindow::RetireControl(CJWindow* control)
{
    control->SetVisible(false, false);
    if (CJWindow* parent = control->GetParent())
        parent->RemoveChild(control);
    m_oldWindows.push_back(control);
}

void CPropertyWindow::Update(float seconds)
{
    // Runs before any row is called in this update, so whatever a row retires during the focus
    // report below lasts until the next one.
    for (CPropertyEditor* row : m_oldRows)
        delete row;
    m_oldRows.clear();
    for (CPropertyCustomControl* control : m_oldCustomControls)
        delete control;
    m_oldCustomControls.clear();
    for (CJWindow* window : m_oldWindows)
        delete window;
    m_oldWindows.clear();
    CPropertyEditor* focus = FindRowOfFocus();
    if (focus != m_focusRow)
    {
        // Stored before the report: a row that rebuilds the window makes Build reset this to null,
        // and storing it afterwards would bring back a retired row.
        m_focusRow = focus;
        ReportFocusChange();
    }
    CJDialog::Update(seconds);
}

void CPropertyWindow::ReportFocusChange()
{
    // A row may rebuild the window while it hears this; the rows it had
    // live on until the next update.
    const std::vector<CPropertyEditor*> rows = m_rows;
    for (CPropertyEditor* row : rows)
        row->OnControlEvent(this, 1);
}

void CPropertyWindow::OnChildNotify(CJWindow* child, int code)
{
    // Loops over copies, because a handler may rebuild the window and empty the member lists in
    // the middle of the loop.
    const std::vector<CPropertyCustomControl*> controls = m_customControls;
    for (CPropertyCustomControl* control : controls)
        if (control->OnNotify(child, code))
            return;
    const std::vector<CPropertyEditor*> rows = m_rows;
    // Owning the child is not enough: a row that returns false lets the search go on, in the end
    // to the dialog.
    for (CPropertyEditor* row : rows)
        if (row->OwnsControl(child) && row->OnControlEvent(child, code))
            return;
    CJDialog::OnChildNotify(child, code);
}

void CPropertyWindow::AddPropertyEditor(CPropertyEditor* editor, const char* label)
{
    m_rows.push_back(editor);
    if (label && *label)
    {
        CJWindow* page = GetPageForProperty(editor);
        DString text(label);
        text += ":";
        auto* name = new CJStaticText(page, text);
        // The hover text: the help text, after the whole label when it is cut.
        name->SetSourceText(editor->GetDescriptor()->GetHelpText(), 1, 0);
        page->AddChild(name, 1, nullptr, kDefaultOffset, NextRowTop(page), kPixelOffsets);
        name->LimitWidthToText(DString("Max Name Length 1234567890:"));
        editor->SetLabel(name);
    }
    // The controls are enabled only while bit 2 of the flags is clear: flags of 1 enable them, 2
    // or 3 do not.
    editor->CreateControls((editor->GetDescriptor()->GetEditorFlags() & 2) == 0);
    editor->Refresh();
}

CJWindow* CPropertyWindow::GetPageForProperty(CPropertyEditor* editor)
{
    std::string group = editor ? editor->GetOwner()->GetGroup().CStr() : "";
    if (group.empty())
        group = "General";
    // The map compares exactly, so group names that differ only in case get separate pages.
    auto found = m_pages.find(group);
    if (found != m_pages.end())
        return found->second;
    auto* page = new CJWindow(m_tabs, group.c_str());
    m_tabs->AddTab(page);
    m_pages[group] = page;
    return page;
}

int32_t CPropertyWindow::NextRowTop(CJWindow* page)
{
    int32_t bottom = 0;
    for (CJWindow* c = page->GetFirstChild(); c; c = c->GetNextSibling())
        bottom = std::max(bottom, c->GetRect().bottom);
    const int32_t gap = m_pendingGap;
    m_pendingGap = 0;
    return (bottom ? bottom + page->GetSpacing() : page->GetMargin()) + gap;
}

// Starts at the window itself and follows first children while they are active, so it reaches the
// deepest focused control. The result is null when no row owns the control it stops at.
CPropertyEditor* CPropertyWindow::FindRowOfFocus()
{
    CJWindow* focus = this;
    for (CJWindow* c = focus->GetFirstChild(); c && c->IsActiveFlag(); c = c->GetFirstChild())
        focus = c;
    for (CPropertyEditor* row : m_rows)
        if (row->OwnsControl(focus))
            return row;
    return nullptr;
}

void CPropertyWindow::ShowRow(CPropertyEditor* editor)
{
    if (!editor || editor->GetControls().empty())
        return;
    CJWindow* page = GetPageForProperty(editor);
    m_tabs->SelectPage(page);
    page->BringChildToFront(editor->GetControls().front());
}

void CPropertyWindow::AddCustomControl(CPropertyCustomControl* control)
{
    if (!control)
        return;
    m_customControls.push_back(control);
    std::string group = control->GetGroup().CStr();
    if (group.empty())
        group = "General";
    CJWindow* page = nullptr;
    auto found = m_pages.find(group);
    if (found != m_pages.end())
        page = found->second;
    else
    {
        page = new CJWindow(m_tabs, group.c_str());
        m_tabs->AddTab(page);
        m_pages[group] = page;
    }
    // Picks the child that reaches lowest, not the one added last; of equal bottoms the earlier
    // wins, so 20, 50, 50 gives the second child. It stays null on an empty page.
    CJWindow* last = nullptr;
    for (CJWindow* c = page->GetFirstChild(); c; c = c->GetNextSibling())
        if (!last || c->GetRect().bottom > last->GetRect().bottom)
            last = c;
    control->Create(page, last, m_object, m_object);
}

CJMenuBar* CPropertyWindow::GetMenuBar()
{
    if (!m_menuBar)
    {
        m_menuBar = new CJMenuBar(this);
        AddChild(m_menuBar, 1, nullptr, kDefaultOffset, kDefaultOffset, 0);
    }
    return m_menuBar;
}

namespace {

// Separates "no row took it" from "the row took it and returned false". Only the first lets the
// caller fall back to the dialog, and the command never runs on a null row.
template <class Command>
bool RowCommand(CPropertyWindow* window, Command command, bool* handled)
{
    CPropertyEditor* row = window->FindRowOfFocus();
    *handled = row && row->UsesEditCommands();
    return *handled && command(row);
}

} // namespace

bool CPropertyWindow::Cut(bool doIt)
{
    bool handled = false;
    // The row's parameter has the opposite sense to doIt, so Cut(true) calls the row with false.
    // Copy, Paste and Delete negate it too.
    const bool done = RowCommand(this, [&](CPropertyEditor* row) { return row->Cut(!doIt); }, &handled);
    return handled ? done : CJDialog::Cut(doIt);
}

bool CPropertyWindow::Copy(bool doIt)
{
    bool handled = false;
    const bool done = RowCommand(this, [&](CPropertyEditor* row) { return row->Copy(!doIt); }, &handled);
    return handled ? done : CJDialog::Copy(doIt);
}

bool CPropertyWindow::Paste(bool doIt)
{
    bool handled = false;
    const bool done = RowCommand(this, [&](CPropertyEditor* row) { return row->Paste(!doIt); }, &handled);
    return handled ? done : CJDialog::Paste(doIt);
}

bool CPropertyWindow::Delete(bool doIt)
{
    bool handled = false;
    const bool done = RowCommand(this, [&](CPropertyEditor* row) { return row->Clear(!doIt); }, &handled);
    return handled ? done : CJDialog::Delete(doIt);
}

// Counts n down on matching rows only: n = 1 skips the first match and returns the second. Too few
// matches, or no current window, give null.
CPropertyEditor* FindPropertyRow(const void* base, const CPropertyDescriptor* descriptor, uint32_t n)
{
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    if (!window)
        return nullptr;
    for (CPropertyEditor* row : window->GetRows())
        if (row->GetBase() == base && row->GetDescriptor() == descriptor && n-- == 0)
            return row;
    return nullptr;
}
