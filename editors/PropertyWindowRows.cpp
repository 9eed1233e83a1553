// The property window's pages and their rows: a row added to its group's
// page and laid out under the last, the labels aligned, the pages' height
// limited, and a row found by the focus, by a point or to be shown.
#include "editors/CPropertyWindow.h"

#include <algorithm>
#include <climits>

#include "editors/CPropertyCustomControl.h"
#include "editors/CPropertyEditor.h"
#include "foundation/StillHash.h"
#include "images/CFont.h"
#include "images/CFrameInterface.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "objects/CObject.h"
#include "objects/CPropertyDescriptor.h"
#include "shell/KeyboardState.h"
#include "ui/CJButton.h"
#include "ui/CJEditBox.h"
#include "ui/CJStaticText.h"
#include "ui/CJTabControl.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"

namespace
{

// AddPropertyEditor cuts every row label to this text's width, so only how wide the text runs in
// the label's font matters, not its wording.
constexpr const char* kWidestLabel = "Max Name Length 1234567890:";

bool IsRowLabelOf(const CPropertyEditor* row, const CJWindow* window)
{
    return row->GetLabel() && row->GetLabel() == window;
}

} // namespace

// --- pages ---------------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(CPropertyWindow* window, CJWindow* parent, const DString& group)
    : CJWindow(parent, group), m_window(window)
{}

CPropertyPage::~CPropertyPage() = default;

// Half the spacing goes on each side, so the bands of rows laid one spacing apart meet without
// overlapping. With spacing 6, a label at 10 to 30 gets the band 7 to 33, and a next label at 36
// starts its band at 33. An odd spacing rounds down and leaves one pixel between them.
void CPropertyPage::GetBand(CJWindow* label, int32_t* top, int32_t* bottom) const
{
    const int32_t s = GetSpacing() / 2;
    *top = label->GetRect().top - s;
    *bottom = label->GetRect().bottom + s;
}

void CPropertyPage::Draw(CFrameInterface* frame)
{
    if (frame && IsActive() && !m_window->GetPages().empty() && !m_window->GetRows().empty())
    {
        // FindRowOfFocus looks at the selected tab's page only, so the parent test below keeps any
        // other page from drawing a band at that label's height.
        CPropertyEditor* row = m_window->FindRowOfFocus();
        if (row && row->GetLabel() && row->GetLabel()->GetParent() == this)
        {
            int32_t top = 0;
            int32_t bottom = 0;
            GetBand(row->GetLabel(), &top, &bottom);
            const FrameRect band{2, top, GetContentWidth() - 2, bottom};
            if (GetScreenBitDepth() == 8)
            {
                // On an 8-bit screen the band needs the toolkit's shade palette; without one the
                // row simply gets no band.
                if (const CPalette* shade = JWindow_GetToolkit().shadeDark)
                    frame->ShadeRect(&band, shade);
            }
            else
            {
                frame->FillRect(&band, CColor(0, 0, 0, 128));
            }
        }
    }
    // The base class draws after the band, so what it draws lies over the shading.
    CJWindow::Draw(frame);
}

// Mixes in what selects Draw's band: the active flag and the focused row's label, or null when
// there is none. Without them, a focus move between rows would leave this part of the hash
// unchanged.
bool CPropertyPage::MixOwnStillState(uint64_t& hash)
{
    StillHash_Mix(hash, IsActive());
    CPropertyEditor* row = m_window->GetPages().empty() ? nullptr : m_window->FindRowOfFocus();
    StillHash_Mix(hash, row ? row->GetLabel() : nullptr);
    return true;
}

bool CPropertyPage::OnMouseDown(int button, const MousePoint& point)
{
    // The base class gets the press first; only a press it leaves unhandled is treated as a click
    // on the row's background.
    if (CJWindow::OnMouseDown(button, point))
        return true;
    if (button != 0)
        return false;
    const FrameRect& screen = GetScreenRect();
    // Turns the screen point into page content coordinates, which the labels' rectangles use. With
    // the page's top at 100 and scrolled down by 40, a press at 150 gives y = 90. Leaving out the
    // scroll offset would pick the wrong row on a scrolled page.
    const int32_t x = point.x - screen.left + GetScrollX();
    const int32_t y = point.y - screen.top + GetScrollY();
    if (x < 0 || x >= 99999)
        return false;
    CPropertyEditor* row = m_window->RowAt(this, y);
    if (!row)
        return false;
    // A row without a tab stop still takes the press, but nothing is brought to the front.
    if (CJWindow* stop = row->GetFirstTabStop())
        BringChildToFront(stop);
    return true;
}

// The edit commands go to the first child, which is the front one, and return false on an empty
// page. Copy, Paste and Delete below work the same way.
bool CPropertyPage::Cut(bool doIt)
{
    return GetFirstChild() && GetFirstChild()->Cut(doIt);
}

bool CPropertyPage::Copy(bool doIt)
{
    return GetFirstChild() && GetFirstChild()->Copy(doIt);
}

bool CPropertyPage::Paste(bool doIt)
{
    return GetFirstChild() && GetFirstChild()->Paste(doIt);
}

bool CPropertyPage::Delete(bool doIt)
{
    return GetFirstChild() && GetFirstChild()->Delete(doIt);
}

bool CPropertyPage::UpdateTooltip(const MousePoint&)
{
    ShowTooltipText(false, DString(), -1, -1);
    return true;
}

// Groups are matched without regard to case, so "Display" and "display" share one page, titled
// with whichever spelling came first. The result refers to an entry inside m_pages: do not hold it
// across a call that may add another page.
PropertyPageEntry& CPropertyWindow::FindOrAddPage(const DString& group)
{
    const DString name = group.IsEmpty() ? DString("General") : group;
    for (PropertyPageEntry& entry : m_pages)
        if (entry.group.CompareNoCase(name) == 0)
            return entry;
    PropertyPageEntry entry;
    entry.group = name;
    entry.page = new CPropertyPage(this, m_tabs, name);
    // The window's spacing, so row bands and gaps follow the font.
    entry.page->SetSpacing(GetSpacing());
    m_pages.push_back(entry);
    // Already built: a late page goes straight onto the tabs.
    if (!m_building)
        m_tabs->AddTab(entry.page);
    return m_pages.back();
}

// An editor that belongs to another window gets its page from that window, so its controls never
// land on this one's tabs. A null editor gets the "General" page.
CJWindow* CPropertyWindow::GetPageForProperty(CPropertyEditor* editor)
{
    if (editor && editor->GetWindow() != this)
        return editor->GetWindow()->GetPageForProperty(editor);
    return FindOrAddPage(editor ? editor->GetOwner()->GetGroup() : DString()).page;
}

void CPropertyWindow::AddPropertyEditor(CPropertyEditor* editor, const char* label)
{
    m_rows.push_back(editor);
    const bool enabled =
        m_editable && editor->GetDescriptor()->GetEditorFlags() != CPropertyDescriptor::kEditorDisabled;
    // A null label makes a row with no name label, which RowAt and ShowRow then pass over. An
    // empty label still makes one, holding a single space, so the row keeps its band and can be
    // clicked.
    if (label)
    {
        PropertyPageEntry& entry = FindOrAddPage(editor->GetOwner()->GetGroup());
        CJWindow* page = entry.page;
        DString text(label);
        if (text.IsEmpty())
            text = DString(" ");
        else
            text += ":";
        auto* name = new CJStaticText(page, text);
        name->SetAlignment(TextAlign::kRight);
        // The hover text: the help text, after the whole label when it is cut.
        name->SetSourceText(editor->GetDescriptor()->GetHelpText(), 1, 0);
        page->AddChild(name, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, NextRowTop(page), kPixelOffsets);
        name->LimitWidthToText(DString(kWidestLabel));
        name->SetEnabled(enabled);
        // The label is on the page and set on the editor before CreateControls runs.
        // FindRowOfFocus depends on this order, since it finds a row by walking back from a
        // control to the label before it.
        editor->SetLabel(name);
        entry.lastLabel = name;
        if (!entry.firstLabel)
            entry.firstLabel = name;
    }
    editor->CreateControls(enabled);
    editor->Refresh();
}

void CPropertyWindow::AlignLabels()
{
    // Every label of a page takes the widest one's width, right-aligned; the
    // row's controls move right by what their label gained.
    for (PropertyPageEntry& entry : m_pages)
    {
        int32_t widest = 0;
        for (CPropertyEditor* row : m_rows)
            if (row->GetLabel() && row->GetLabel()->GetParent() == entry.page)
                widest = std::max(widest, row->GetLabel()->Width());
        for (CPropertyEditor* row : m_rows)
        {
            CJWindow* label = row->GetLabel();
            if (!label || label->GetParent() != entry.page)
                continue;
            // With labels 80 and 120 wide, the first gains 40 and its control at 90 moves to 130,
            // keeping the gap between them; the second gains 0 and is left alone. Only controls
            // placed directly on the page are moved.
            const int32_t gained = widest - label->Width();
            if (gained <= 0)
                continue;
            label->SetSize(widest, label->Height());
            for (CJWindow* control : row->GetControls())
                if (control->GetParent() == entry.page)
                    control->SetX(control->GetRect().left + gained);
        }
        // Moving controls right may push them past the page's edge, so the page grows to hold its
        // furthest child plus the margin. It never shrinks here.
        int32_t right = 0;
        int32_t bottom = 0;
        for (CJWindow* c = entry.page->GetFirstChild(); c; c = c->GetNextSibling())
        {
            right = std::max(right, c->GetRect().right);
            bottom = std::max(bottom, c->GetRect().bottom);
        }
        const int32_t margin = entry.page->GetMargin();
        if (right + margin > entry.page->Width() || bottom + margin > entry.page->Height())
            entry.page->SetSize(std::max(entry.page->Width(), right + margin),
                                std::max(entry.page->Height(), bottom + margin));
    }
}

void CPropertyWindow::LimitPages(int32_t limit, int32_t widthLimit)
{
    for (PropertyPageEntry& entry : m_pages)
    {
        CPropertyPage* page = entry.page;
        // Both sizes are read before any change, because the scroll range must cover the full
        // content, not the size the page is cut to.
        const int32_t width = page->Width();
        const int32_t height = page->Height();
        const bool tall = height > limit;
        // A row wider than the screen (a plug-in's long row): the page
        // scrolls sideways too, and the window stays on the screen.
        const bool wide = width > widthLimit;
        if (!tall && !wide)
            continue;
        page->SetScrollRange(wide ? width : 0, tall ? height : 0);
        if (tall)
            page->SetHeight(limit);
        // A page that is also tall gives up one bar's width here and gets it back below, so it
        // ends exactly at widthLimit. The height limit counts the rows alone: a bar under them
        // comes on top of it.
        if (wide)
            page->SetWidth(widthLimit - (tall ? kScrollBarThickness : 0));
        page->SetScrollBarsEnabled(true);
        // Room for the bars beside and under the rows.
        if (tall)
            page->SetWidth(page->Width() + kScrollBarThickness);
        if (wide)
            page->SetHeight(page->Height() + kScrollBarThickness);
    }
}

// Measures the lowest child whatever the child order, and uses up the pending gap, so call it once
// per row. With a lowest bottom of 34, spacing 6 and gap 4, the row starts at 44; on an empty page
// it starts at the margin plus the gap.
int32_t CPropertyWindow::NextRowTop(CJWindow* page)
{
    int32_t bottom = 0;
    for (CJWindow* c = page->GetFirstChild(); c; c = c->GetNextSibling())
        bottom = std::max(bottom, c->GetRect().bottom);
    const int32_t gap = m_pendingGap;
    m_pendingGap = 0;
    return (bottom ? bottom + page->GetSpacing() : page->GetMargin()) + gap;
}

CPropertyEditor* CPropertyWindow::FindRowOfFocus()
{
    if (m_pages.empty() || m_rows.empty() || !m_tabs)
        return nullptr;
    CJWindow* page = m_tabs->GetSelectedPage();
    if (!page || !page->GetFirstChild())
        return nullptr;
    // The focused control inside the page, however deep.
    CJWindow* focus = page->GetFirstChild();
    // The first child at each level is the front one, so following it while it is active leads to
    // the focused control.
    for (CJWindow* c = focus->GetFirstChild(); c && c->IsActiveFlag(); c = c->GetFirstChild())
        focus = c;
    for (CPropertyEditor* row : m_rows)
        if (row->OwnsControl(focus))
            return row;
    // Otherwise the label of the row the front child belongs to: a row's
    // controls follow its label, so walk back from the front, cyclically.
    CJWindow* front = page->GetFirstChild();
    // For the children C2, L3, C3, L1, C1, L2, where L is a label and C its control, the walk
    // starts at C2, wraps to the last child L2 and returns row 2. Coming back to the front without
    // meeting a label ends it with null.
    for (CJWindow* c = front;;)
    {
        for (CPropertyEditor* row : m_rows)
            if (IsRowLabelOf(row, c))
                return row;
        c = c->GetPreviousSibling() ? c->GetPreviousSibling() : page->GetLastChild();
        if (c == front)
            return nullptr;
    }
}

// Takes y in the page's content coordinates. The bottom edge is excluded, so a y where two bands
// meet belongs to the lower row. Rows without a label on this page are never found.
CPropertyEditor* CPropertyWindow::RowAt(CPropertyPage* page, int32_t y)
{
    for (CPropertyEditor* row : m_rows)
    {
        CJWindow* label = row->GetLabel();
        if (!label || label->GetParent() != page)
            continue;
        int32_t top = 0;
        int32_t bottom = 0;
        page->GetBand(label, &top, &bottom);
        if (y >= top && y < bottom)
            return row;
    }
    return nullptr;
}

void CPropertyWindow::ShowRow(CPropertyEditor* editor)
{
    if (!editor || !editor->GetLabel())
        return;
    // A row that rebuilt the window asks its old window for a row of the new one.
    if (editor->GetWindow() != this)
    {
        editor->GetWindow()->ShowRow(editor);
        return;
    }
    CJWindow* page = editor->GetLabel()->GetParent();
    if (!page)
        return;
    // The row is shown to be typed into: the window takes the keys.
    SetKeysWaitForPress(false);
    // Each level is brought to the front in turn: the tabs in the window, the page in the tabs,
    // the control in the page. FindRowOfFocus reads the page's front child, so the shown row is
    // the one it then finds.
    m_tabs->SelectPage(page);
    BringChildToFront(m_tabs);
    m_tabs->BringChildToFront(page);
    if (CJWindow* stop = editor->GetFirstTabStop())
        page->BringChildToFront(stop);
}

void CPropertyWindow::AddCustomControl(CPropertyCustomControl* control)
{
    if (!control)
        return;
    m_customControls.push_back(control);
    // A group that has only custom controls gets its page made here. Create receives the page's
    // last row label, not its lowest control.
    PropertyPageEntry& entry = FindOrAddPage(control->GetGroup());
    control->Create(entry.page, entry.lastLabel, m_object, m_owner);
}
