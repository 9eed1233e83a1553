/*
 * Builds the rows that show and change the length of an array in a property window, in the same
 * way for value arrays and object arrays. Two adapters put both array types behind ArrayRowAccess,
 * and the count row and the add row share one adapter. The count row listens to the window's focus
 * reports to learn which element its buttons act on, while the add row appends at the end. After a
 * resize both rebuild the window and then look up the row to show by base address and descriptor.
 */
#include "editors/ArrayPropertyEditors.h"

#include "editors/CLevelEditor.h"
#include "editors/CPropertyWindow.h"
#include "objects/CArrayProperty.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/ObjectVisitor.h"
#include "shell/TypedKeys.h"
#include "ui/CJButton.h"
#include "ui/CJStaticText.h"
#include "ui/CJWindow.h"

namespace
{

// Keys of the toolkit's Delete and Insert hot keys.

class ValueArrayAccess : public ArrayRowAccess
{
public:
    explicit ValueArrayAccess(CArrayProperty* array) : m_array(array) {}
    uint32_t GetCount(const void* base) const override { return m_array->GetCount(base); }
    void* GetElement(void* base, uint32_t index) const override { return m_array->GetElement(base, index); }
    void Resize(void* base, uint32_t n, uint32_t position) const override
    {
        m_array->SetCount(base, n, position, false);
    }
    // The elements share one descriptor, so it serves as the focus descriptor whichever element is
    // meant.
    CPropertyDescriptor* GetFirstFocusDescriptor() const override { return m_array->GetElementDescriptor(); }
    const char* GetSlotName() const override { return m_array->GetElementDescriptor()->GetName(); }
    void VisitElement(void* base, uint32_t index, ObjectVisitor* visitor) const override
    {
        m_array->GetElementDescriptor()->AcceptVisitor(GetElement(base, index), visitor);
    }

private:
    CArrayProperty* m_array;
};

// Elements here are objects with properties of their own, so the focus descriptor comes from the
// element class and visiting goes through the object itself.
class ObjectArrayAccess : public ArrayRowAccess
{
public:
    explicit ObjectArrayAccess(CObjectArrayProperty* array) : m_array(array) {}
    uint32_t GetCount(const void* base) const override { return m_array->GetCount(base); }
    void* GetElement(void* base, uint32_t index) const override { return m_array->GetElement(base, index); }
    void Resize(void* base, uint32_t n, uint32_t position) const override { m_array->Resize(base, n, position); }
    CPropertyDescriptor* GetFirstFocusDescriptor() const override
    {
        // The first property after the object's own "Dynamic Properties".
        CClassInfo* info = m_array->GetElementClass();
        uint32_t index = 0;
        // With "Dynamic Properties" at index 0 of 5 properties this gives property 1. If it is
        // missing, or is the last one, property 0 is taken instead.
        if (info->FindProperty("Dynamic Properties", &index) && index + 1 < info->GetPropertyCount())
            return info->GetProperty(index + 1);
        return info->GetProperty(0);
    }
    const char* GetSlotName() const override { return m_array->GetElementClass()->GetName(); }
    void VisitElement(void* base, uint32_t index, ObjectVisitor* visitor) const override
    {
        // A slot can hold no object; the visitor then gets no call at all.
        if (auto* object = static_cast<CObject*>(GetElement(base, index)))
            object->AcceptVisitor(visitor);
    }

private:
    CObjectArrayProperty* m_array;
};

DString CountText(uint32_t count)
{
    DString text;
    text.Format("%u", count);
    return text;
}

} // namespace

// --- the count row -----------------------------------------------------------------------------

CArrayCountEditor::CArrayCountEditor(CPropertyDescriptor* descriptor, std::shared_ptr<const ArrayRowAccess> access,
                                     CPropertyDescriptor* owner, CPropertyWindow* window, void* base)
    : CArrayWholeRowEditor(descriptor, owner, window, base), m_access(std::move(access)),
      m_focusDescriptor(m_access->GetFirstFocusDescriptor())
{}

void CArrayCountEditor::CreateControls(bool enabled)
{
    CJWindow* page = GetPage();
    m_count = new CJStaticText(page, CountText(m_access->GetCount(GetBase())));
    AddControl(m_count);
    m_delete = new CJButton(page, "&Del&ete Slot", nullptr);
    m_delete->SetHotKey(TypedKey::kDelete);
    AddControl(m_delete);
    m_insert = new CJButton(page, "&Ins& Slot Before", nullptr);
    m_insert->SetHotKey(TypedKey::kInsert);
    AddControl(m_insert);
    // Comes after the three controls exist, because SetEnabled uses them all. With no element
    // selected yet, both buttons start disabled.
    SetEnabled(enabled);
}

void CArrayCountEditor::SetEnabled(bool enabled)
{
    // Kept apart from the buttons' state, so that a later change of selection can work out the
    // buttons again without knowing what the window last asked for.
    m_enabled = enabled;
    m_count->SetEnabled(enabled);
    const bool buttons = enabled && m_selection != kNoSelection;
    m_delete->SetEnabled(buttons);
    m_insert->SetEnabled(buttons);
}

void CArrayCountEditor::Refresh()
{
    m_count->SetText(CountText(m_access->GetCount(GetBase())));
}

bool CArrayCountEditor::OnControlEvent(CJWindow* control, int event)
{
    // The window itself as the sender means a report about the window, not a press of one of this
    // row's buttons.
    if (control == static_cast<CJWindow*>(GetWindow()))
    {
        if (event != WindowNotify::kChanged)
            return false;
        CPropertyEditor* focus = GetWindow()->FindRowOfFocus();
        // Focus on this row, or on none, leaves the selection as it was. Otherwise moving the
        // focus to a button here would clear the very element the button is to act on.
        if (focus && focus != this)
        {
            m_selection = kNoSelection;
            // An element's rows are recognised by their base, which equals the element's address.
            // Focus on a row with another base matches nothing and leaves no selection, which
            // disables both buttons.
            for (uint32_t i = 0; i < m_access->GetCount(GetBase()); ++i)
                if (m_access->GetElement(GetBase(), i) == focus->GetBase())
                    m_selection = i;
            // Remembers the property as well as the element, so the same property's row can be
            // shown after the rebuild.
            if (m_selection != kNoSelection)
                m_focusDescriptor = focus->GetDescriptor();
        }
        SetEnabled(m_enabled);
        // Every row hears the focus report.
        return false;
    }
    // Both buttons need a selected element, since its index is the position given to Resize.
    if (event != WindowNotify::kChosen || m_selection == kNoSelection)
        return false;
    const uint32_t count = m_access->GetCount(GetBase());
    if (control == m_delete)
    {
        // The event counts as handled even though the array stays unchanged.
        if (RefusesTakingEditedRound())
            return true;
        m_access->Resize(GetBase(), count - 1, m_selection);
        // The selection moves only if it falls off the end. Deleting index 2 of 3 leaves 2
        // elements and selects 3 - 2 = 1; deleting index 0 keeps 0, now the element that followed.
        // One element deleted to none is handled first, because count - 2 would wrap around there.
        if (count - 1 == 0)
            m_selection = kNoSelection;
        else if (m_selection >= count - 1)
            m_selection = count - 2;
    }
    else if (control == m_insert)
    {
        // The selection stays put, so it now names the new slot and the old element sits one
        // further on: inserting at 1 moves the old element 1 to 2.
        m_access->Resize(GetBase(), count + 1, m_selection);
    }
    else
    {
        return false;
    }
    // This row outlives the rebuild until the window's next update.
    RebuildWindow();
    ShowRowAfterRebuild();
    return true;
}

bool CArrayCountEditor::RefusesTakingEditedRound()
{
    // The element's own object comes first; the check looks inside it.
    class FirstObject : public ObjectVisitor
    {
    public:
        void Visit(CObject* object) override
        {
            // Visiting goes on into the objects held by the element, so later calls must not
            // replace the first.
            if (!first)
                first = object;
        }
        CObject* first = nullptr;
    } element;
    // An empty object slot leaves the pointer null, and the check is called with that null.
    m_access->VisitElement(GetBase(), m_selection, &element);
    return LevelEditor_RefusesTakingEditedRound(element.first, GetBase(), m_selection);
}

void CArrayCountEditor::ShowRowAfterRebuild()
{
    // Read after the rebuild, and again tested for null, because without a base there is no array
    // to look rows up in.
    void* base = GetBase();
    if (!base)
        return;
    CPropertyEditor* row = nullptr;
    // The selected element's address is asked for anew, as the resize may have moved the elements.
    // Without a selection the add row is wanted; it shares base and descriptor with the count row,
    // and the last argument 1 tells them apart.
    if (m_selection != kNoSelection && m_selection < m_access->GetCount(base))
        row = FindPropertyRow(m_access->GetElement(base, m_selection), m_focusDescriptor, 0);
    else
        row = FindPropertyRow(base, GetDescriptor(), 1);
    GetWindow()->ShowRow(row);
}

// --- the add row --------------------------------------------------------------------------------

CArrayNewSlotEditor::CArrayNewSlotEditor(CPropertyDescriptor* descriptor, std::shared_ptr<const ArrayRowAccess> access,
                                         CArrayCountEditor* countRow, CPropertyDescriptor* owner,
                                         CPropertyWindow* window, void* base)
    : CArrayWholeRowEditor(descriptor, owner, window, base), m_access(std::move(access)), m_countRow(countRow)
{}

void CArrayNewSlotEditor::CreateControls(bool enabled)
{
    DString text;
    text.Format("<new %s slot>", m_access->GetSlotName());
    // Lowers the whole text, slot name included: "Brick" gives "<new brick slot>".
    text.MakeLower();
    m_add = new CJButton(GetPage(), text, nullptr);
    m_add->SetEnabled(enabled);
    AddControl(m_add);
}

void CArrayNewSlotEditor::SetEnabled(bool enabled)
{
    m_add->SetEnabled(enabled);
}

bool CArrayNewSlotEditor::OnControlEvent(CJWindow* control, int event)
{
    if (control != m_add || event != WindowNotify::kChosen)
        return false;
    // The count before the resize is also the index of the new last element: with 3 elements, the
    // new one is at 3.
    const uint32_t count = m_access->GetCount(GetBase());
    m_access->Resize(GetBase(), count + 1, 0xFFFFFFFFu);
    RebuildWindow();
    // The new last element's row of the focus descriptor.
    void* base = GetBase();
    if (!base)
        return true;
    // Prefers the property that last had the focus in this array, so adding several slots in a row
    // keeps the same property in view.
    CPropertyDescriptor* focus = m_countRow ? m_countRow->GetFocusDescriptor() : m_access->GetFirstFocusDescriptor();
    // The comparison proves that the array really grew before the new element is asked for.
    CPropertyEditor* row =
        count < m_access->GetCount(base) ? FindPropertyRow(m_access->GetElement(base, count), focus, 0) : nullptr;
    // If the element has no row for that descriptor, the add row is shown instead.
    GetWindow()->ShowRow(row ? row : FindPropertyRow(base, GetDescriptor(), 1));
    return true;
}

// --- the rows of an array -----------------------------------------------------------------------

bool ArrayPropertyEditors_Create(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                                 CPropertyDescriptor* owner, const char* label)
{
    // Shared ownership, because the count row and the add row each keep the adapter and neither
    // has to outlive the other.
    std::shared_ptr<const ArrayRowAccess> access;
    // The two casts decide which adapter is used. A descriptor of neither type returns false
    // before a row is added, so the caller can treat it in another way.
    auto* values = dynamic_cast<CArrayProperty*>(descriptor);
    auto* objects = dynamic_cast<CObjectArrayProperty*>(descriptor);
    if (values)
        access = std::make_shared<ValueArrayAccess>(values);
    else if (objects)
        access = std::make_shared<ObjectArrayAccess>(objects);
    else
        return false;
    DString countLabel;
    countLabel.Format("%s Count", label ? label : descriptor->GetName());
    // Rows appear in the order they are added: count, elements, add. The add row is also handed
    // the count row, to ask it for the focus descriptor.
    auto* countRow = new CArrayCountEditor(descriptor, access, owner, window, base);
    window->AddPropertyEditor(countRow, countLabel.CStr());
    if (values)
        values->CreateElementEditors(window, base, owner);
    else
        objects->CreateElementEditors(window, base, owner);
    window->AddPropertyEditor(new CArrayNewSlotEditor(descriptor, access, countRow, owner, window, base), "");
    return true;
}
