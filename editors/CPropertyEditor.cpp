/*
 * Gives each property row its link to the edited value and its shared clipboard, control and focus
 * handling. A derived row adds controls to the page its window names, and edits pass as text
 * through the descriptor to the base that GetBase resolves at that moment. The clipboard commands
 * build on one another: Cut is Copy then Clear, and Paste hands its text to TakePastedText, which
 * a derived row may replace. The row's list of controls is what the search for fields, the Tab
 * order and the ownership test all work from.
 */
#include "editors/CPropertyEditor.h"

#include <algorithm>
#include <iterator>

#include "editors/CPropertyWindow.h"
#include "objects/CPropertyDescriptor.h"
#include "shell/Clipboard.h"
#include "ui/CJEditBox.h"
#include "ui/CJWindow.h"

CPropertyEditor::CPropertyEditor(CPropertyDescriptor* descriptor, CPropertyDescriptor* owner, CPropertyWindow* window,
                                 void* base)
    : m_window(window), m_place(PropertyPlace::Current()), m_shownBase(base), m_descriptor(descriptor),
      m_owner(owner ? owner : descriptor)
{
    // Made outside the steps its descriptors named: a row that can not find
    // its value again shows nothing rather than a value somewhere else.
    if (m_place.Resolve() != base)
        m_place = PropertyPlace();
}

void* CPropertyEditor::GetBase() const
{
    void* base = m_place.Resolve();
    // A failed resolve leaves the last address in place, so the window can still match this row
    // against an object being freed.
    if (base)
        m_shownBase = base;
    return base;
}

CPropertyEditor::~CPropertyEditor() = default;

bool CPropertyEditor::Copy(bool query)
{
    void* base = GetBase();
    if (!base)
        return false;
    const DString text = m_descriptor->ToText(base);
    // An empty text form counts as nothing to copy, so Cut stops here too and the clipboard keeps
    // what it had.
    if (text.IsEmpty())
        return false;
    if (!query)
        Clipboard_SetText(text);
    return true;
}

bool CPropertyEditor::Paste(bool query)
{
    DString text;
    if (!Clipboard_GetText(text))
        return false;
    if (!query)
        TakePastedText(text);
    return true;
}

void CPropertyEditor::TakePastedText(const DString& text)
{
    if (void* base = GetBase())
    {
        m_descriptor->FromText(base, text, nullptr);
        Refresh();
    }
}

bool CPropertyEditor::Clear(bool query)
{
    void* base = GetBase();
    if (!base || m_descriptor->ToText(base).IsEmpty())
        return false;
    if (!query)
    {
        // Clearing is parsing the empty text; what value that gives is up to the descriptor.
        m_descriptor->FromText(base, DString(), nullptr);
        Refresh();
    }
    return true;
}

bool CPropertyEditor::Cut(bool query)
{
    // Copy must come first: Clear would leave no text to put on the clipboard.
    if (!Copy(query))
        return false;
    return Clear(query);
}

// Does not Refresh, unlike TakePastedText: the row's controls go on showing what they showed.
void CPropertyEditor::SetValueFromText(const DString& text)
{
    if (void* base = GetBase())
        m_descriptor->FromText(base, text, nullptr);
}

void CPropertyEditor::RebuildWindow()
{
    m_window->Rebuild();
}

CJWindow* CPropertyEditor::GetPage()
{
    return m_window->GetPageForProperty(this);
}

void CPropertyEditor::AddControl(CJWindow* control, WindowPlacement placement)
{
    CJWindow* page = GetPage();
    if (!m_label && m_controls.empty())
        page->AddChild(control, WindowPlacement::kTopLeft, nullptr, CJWindow::kDefaultOffset,
                       m_window->NextRowTop(page), CJWindow::kPixelOffsets);
    else
        page->AddChild(control, placement, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
    m_controls.push_back(control);
}

void CPropertyEditor::ShowRefusal(const DString& typed, const DString& from, const DString& to, bool pasted)
{
    DString begun = typed.ToTextForm();
    begun.TrimLeft();
    begun.TrimRight();
    static const char* const kHalfTyped[] = {"", "-", "+", ".", "-.", "+."};
    // Typing " - " trims to "-" and gets no word, since "-5" may follow; a pasted "-" is final and
    // gets one.
    if (!pasted && std::any_of(std::begin(kHalfTyped), std::end(kHalfTyped),
                               [&](const char* half) { return begun.CompareText(half) == 0; }))
    {
        ClearRefusal();
        return;
    }
    DString word;
    if (from.IsEmpty())
        word = "Not taken";
    else
        word.Format("Only %s to %s", from.CStr(), to.CStr());
    // Must precede the assignment, as it empties m_refusalWord. It clears every field, so a word
    // left on one that has since lost the focus goes too.
    ClearRefusal();
    m_refusalWord = word;
    if (CJEditBox* field = FieldOfWord())
        field->SetNote(word);
}

void CPropertyEditor::ClearRefusal()
{
    m_refusalWord.Empty();
    for (CJEditBox* field : Fields())
        field->SetNote(DString());
}

std::vector<CJEditBox*> CPropertyEditor::Fields() const
{
    std::vector<CJEditBox*> fields;
    // A stack filled in reverse pops in order: for controls A (holding B and C) and D, the windows
    // are visited A, B, C, D.
    std::vector<CJWindow*> pending(m_controls.rbegin(), m_controls.rend());
    while (!pending.empty())
    {
        CJWindow* window = pending.back();
        pending.pop_back();
        if (auto* field = dynamic_cast<CJEditBox*>(window))
            fields.push_back(field);
        std::vector<CJWindow*> children;
        for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return fields;
}

CJEditBox* CPropertyEditor::FieldOfWord() const
{
    // Where the refused text was typed: the field with the focus.
    const std::vector<CJEditBox*> fields = Fields();
    for (CJEditBox* field : fields)
        if (field->IsActiveFlag())
            return field;
    return fields.empty() ? nullptr : fields.front();
}

DString CPropertyEditor::GetRefusalWord() const
{
    return m_refusalWord;
}

void CPropertyEditor::AddControlUnder(CJWindow* control, CJWindow* above)
{
    GetPage()->AddChild(control, WindowPlacement::kBelow, above, CJWindow::kDefaultOffset, 0, CJWindow::kPixelOffsets);
    m_controls.push_back(control);
}

void CPropertyEditor::RemoveControls()
{
    // The label is not in m_controls, so it stays and the row can be filled again beside it.
    for (CJWindow* control : m_controls)
        m_window->RetireControl(control);
    m_controls.clear();
}

void CPropertyEditor::KeepPlaceInTabOrder()
{
    CJWindow* page = m_label ? m_label->GetParent() : nullptr;
    if (!page)
        return;
    CJWindow* first = nullptr;
    CJWindow* next = nullptr;
    bool passed = false;
    for (CPropertyEditor* row : m_window->GetRows())
    {
        CJWindow* label = row->GetLabel();
        if (!label || label->GetParent() != page)
            continue;
        if (!first)
            first = label;
        if (passed && !next)
            next = label;
        // Set after the test above, so the row's own label is never taken as the next one. With
        // rows A, B, C on the page, B goes before C, and C, having no next, before A.
        passed = passed || row == this;
    }
    CJWindow* before = next ? next : first;
    // True only when no other row has a label on this page, so there is nothing to move around.
    if (before == m_label)
        return;
    // Each move lands directly before the same window, so label first, then controls in list
    // order, gives label, first control, second control, next row.
    page->MoveChildBefore(m_label, before);
    for (CJWindow* control : m_controls)
        if (control->GetParent() == page)
            page->MoveChildBefore(control, before);
}

CJWindow* CPropertyEditor::GetFirstTabStop() const
{
    for (CJWindow* control : m_controls)
        if (control->IsTabStop() && control->IsVisible() && m_label && control->GetParent() == m_label->GetParent())
            return control;
    return m_label ? m_label->GetNextTabStop() : nullptr;
}

bool CPropertyEditor::OwnsControl(const CJWindow* control) const
{
    for (const CJWindow* w = control; w; w = w->GetParent())
        for (const CJWindow* c : m_controls)
            if (c == w)
                return true;
    return false;
}
