/*
 * Edits a property that holds an object, in one of two forms: a box that picks the class, or a
 * button that opens the held object, with deletion and conversion beside it. CreateControls lists
 * the usable classes once, and RebuildControls then makes the controls again whenever the object
 * or the enabled state changes. Box choices, conversions and clipboard commands all end in
 * Replace, which stores the new object and rebuilds the row. Before the held object is given up,
 * the level editor is asked whether it may go.
 */
#include "editors/CObjectPropertyEditor.h"

#include "editors/CLevelEditor.h"
#include "editors/CPropertyWindow.h"
#include "objects/CClassInfo.h"
#include "objects/CNamedValueList.h"
#include "objects/CObject.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/ClassRegistry.h"
#include "objects/ObjectClipboard.h"
#include "objects/PointerToBeNulled.h"
#include "objects/PropertyMember.h"
#include "objects/VirtualArrayFolderTree.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJStaticText.h"
#include "ui/CJWindow.h"
#include "ui/FolderTreeListSource.h"

// Category paths are used exactly when the property shows no type row, so the same option picks
// between the folder drop-down and the plain box.
CObjectPropertyEditor::CObjectPropertyEditor(CObjectProperty* descriptor, CPropertyDescriptor* owner,
                                             CPropertyWindow* window, void* base)
    : CPropertyEditor(descriptor, owner, window, base), m_property(descriptor), m_baseClass(descriptor->GetBaseClass()),
      m_allowNone(descriptor->GetAllowNone()), m_editorOption2(descriptor->GetEditorOption2()),
      m_categoryPaths(!descriptor->GetShowTypeRow())
{}

// The controls belong to the page; the lists they show go with the row.
CObjectPropertyEditor::~CObjectPropertyEditor() = default;

CObject* CObjectPropertyEditor::GetObject() const
{
    void* base = GetBase();
    return base ? MemberValue<CObject*>(base, m_property->GetMemberOffset()) : nullptr;
}

void CObjectPropertyEditor::CreateControls(bool enabled)
{
    // The order matters: RebuildControls reads the enabled state, the lists and the selection, so
    // all of them must be in place first.
    m_enabled = enabled;
    m_classNames = std::make_unique<CNamedValueList>();
    m_display = std::make_unique<CNamedValueList>();
    BuildClassLists();
    RebuildControls(false);
}

// Fills two lists in step, the text shown and the class name, so that a row picked in the box is
// also the index of its class name. With "(none)" allowed it takes row 0 in both, and the first
// class is row 1. An entry added to one list must be added to the other.
void CObjectPropertyEditor::BuildClassLists()
{
    m_selection = -1;
    m_classNames->RemoveAll();
    m_display->RemoveAll();
    if (m_allowNone)
    {
        m_display->AddItemText("(none)");
        m_classNames->AddItemText("(none)");
    }
    ClassRegistry& registry = ClassRegistry_Get();
    for (uint32_t i = 0; CClassInfo* record = registry.GetClassAt(i); ++i)
    {
        // Only classes that can be created and that the property can hold are offered.
        if (record->IsAbstract() || !record->IsKindOf(m_baseClass))
            continue;
        DString text;
        record->GetDisplayName(&text, m_baseClass->GetShortName());
        if (m_categoryPaths)
        {
            // The path makes the folders of the drop-down: a category "Effects" and a name "Glow"
            // give "Effects/Glow", the row "Glow" in the folder "Effects".
            DString path = record->GetCategory();
            path.AppendStringWithSeparator("/", text);
            text = path;
        }
        const uint32_t index = m_display->AddItem(text);
        DString description;
        record->GetDescription(&description);
        if (description.IsNotEmpty())
        {
            DString hover(record->DisplayNameOr(record->GetShortName()));
            hover.AppendStringWithSeparator(": ", description);
            m_display->SetItemDescription(index, hover);
        }
        m_classNames->AddItemText(record->GetName());
    }
    // The tree is built over the display list, so this waits until that list is full.
    m_selection = FindSelection();
    m_tree = std::make_unique<VirtualArrayFolderTree>(m_display.get());
    m_treeSource = std::make_unique<FolderTreeListSource>(m_tree.get());
}

// Gives the row of the held object's class, or -1 when the slot is empty or the class is not among
// those offered. Class records are compared rather than the texts shown, which may be display
// names.
int32_t CObjectPropertyEditor::FindSelection() const
{
    CObject* object = GetObject();
    if (!object)
        return -1;
    for (uint32_t k = 0; k < m_classNames->GetCount(); ++k)
        if (ClassRegistry_Get().FindByName(m_classNames->GetItemName(k)) == object->GetClassInfo())
            return int32_t(k);
    return -1;
}

// Makes the row's controls from nothing for what the slot holds now. A held object without a type
// row gets the button form and returns early; an empty slot or a property with a type row gets the
// class box.
void CObjectPropertyEditor::RebuildControls(bool focus)
{
    m_shown.object = GetObject();
    RemoveControls();
    // OnControlEvent tells controls apart by these pointers, so they must not keep naming controls
    // that were just removed.
    m_classBox = m_conversionBox = nullptr;
    m_edit = m_delete = nullptr;
    m_converters.clear();
    CJWindow* page = GetPage();
    if (CJWindow* label = GetLabel())
        page->SendChildToBack(label);

    CObject* object = GetObject();
    if (object && !m_property->GetShowTypeRow())
    {
        DString description;
        object->GetDescription(&description, m_baseClass->GetShortName());
        m_edit = new CJButton(page, description, nullptr);
        m_edit->LimitWidthToText(DString("Max Button Width Example Text. Testing, testing, 123"));
        AddControl(m_edit);
        if (m_allowNone && m_editorOption2)
        {
            m_delete = new CJButton(page, "Delete", nullptr);
            m_delete->SetEnabled(m_enabled);
            AddControl(m_delete);
        }
        const DString comment = CObject::GetCommentProperty().GetDynamicValue(object);
        if (comment.IsNotEmpty())
        {
            auto* text = new CJStaticText(page, comment);
            text->LimitWidthToText(DString("Max Button Width Example Text"));
            AddControlUnder(text, m_edit);
        }
        // Refilled in place: a retired box may still be reporting a choice.
        if (!m_conversions)
            m_conversions = std::make_unique<CNamedValueList>();
        m_conversions->RemoveAll();
        m_conversions->AddItemText(".Convert to...");
        // The null stands for the ".Convert to..." heading and keeps the converters in step with
        // the texts: the first real conversion is row 1 in both. A size of 1 therefore means that
        // nothing can be converted, and no box is made.
        m_converters.push_back(nullptr);
        for (ObjectConverter* converter = ObjectConverter::GetFirst(); converter; converter = converter->GetNext())
        {
            CClassInfo* target = nullptr;
            const char* conversion = converter->GetConversion(object, &target);
            // A conversion counts only if its result is of a class this property can hold.
            if (conversion && target && target->IsKindOf(m_baseClass))
            {
                m_conversions->AddItemText(conversion);
                m_converters.push_back(converter);
            }
        }
        if (m_converters.size() > 1)
        {
            m_conversionBox = new CJComboBox(page, m_conversions.get(), nullptr, 75);
            m_conversionBox->SelectItem(0, true);
            // A window that changes nothing converts nothing either.
            m_conversionBox->SetEnabled(m_enabled);
            AddControl(m_conversionBox);
        }
        KeepPlaceInTabOrder();
        if (focus)
            page->BringChildToFront(m_edit);
        return;
    }

    if (m_categoryPaths)
        m_classBox = new CJDropDownCombo(page, m_treeSource.get(), nullptr, 75);
    else
        m_classBox = new CJComboBox(page, m_display.get(), nullptr, 75);
    if (m_selection != -1)
        m_classBox->SelectItem(uint32_t(m_selection), true);
    AddControl(m_classBox);
    // Here the option decides whether the class can be changed at all; in the button form it
    // decides, together with allow none, whether "Delete" appears.
    m_classBox->SetEnabled(m_enabled && m_editorOption2);
    KeepPlaceInTabOrder();
    if (focus)
        page->BringChildToFront(m_classBox);
}

// Takes over the object, which may be null to empty the slot. The slot is set first because
// FindSelection and RebuildControls both read the object back from it, and the selection is found
// before the class box is made from it.
void CObjectPropertyEditor::Replace(CObject* object)
{
    void* base = GetBase();
    if (!base)
    {
        // The slot went while the choice was made: the object has no place.
        delete object;
        return;
    }
    m_property->SetValue(base, object);
    m_selection = FindSelection();
    RebuildControls(true);
    if (m_property->GetShowTypeRow())
        RebuildWindow();
}

bool CObjectPropertyEditor::OnControlEvent(CJWindow* control, int event)
{
    if (!control)
        return false;
    if (control == m_classBox)
    {
        // A changed field alone is no choice.
        if (event != WindowNotify::kChosen)
            return true;
        const uint32_t k = m_classBox->GetSelectedItemId();
        if (k >= m_classNames->GetCount())
            return false;
        // Picking the class already held changes nothing, so the object keeps its contents instead
        // of being replaced by a fresh one.
        CObject* object = GetObject();
        CClassInfo* record = ClassRegistry_Get().FindByName(m_classNames->GetItemName(k));
        if (object && object->GetClassInfo() == record)
            return true;
        if (RefusesLosingObject())
        {
            // The rebuilt box shows the old class again, since the selection has not been touched.
            RebuildControls(true);
            return true;
        }
        if (record && !record->IsAbstract() && record->IsKindOf(m_baseClass))
        {
            CObject* created = ClassRegistry_Get().CreateObjectByName(record->GetName(), 0, 0xFFFFFFFFu);
            if (created)
                created->ResetToDefaults();
            // The level editor sees the new object beside the one it would replace. When it
            // declines, the new object is deleted before it reaches the slot, and the old one
            // stays.
            if (created && !LevelEditor_ReadyNewObject(created, object))
            {
                delete created;
                RebuildControls(true);
                return true;
            }
            Replace(created);
        }
        else if (m_property->GetShowTypeRow())
            RebuildWindow();
        return true;
    }
    if (event != WindowNotify::kChosen)
        return false;
    if (control == m_edit)
    {
        // The contained object lives in the file of the window's owner.
        LevelEditor_OpenPropertyWindow(GetObject(), GetWindow()->GetOwner());
        return true;
    }
    if (control == m_delete)
    {
        if (!RefusesLosingObject())
            Replace(nullptr);
        return true;
    }
    if (control == m_conversionBox)
    {
        const uint32_t k = m_conversionBox->GetSelectedItemId();
        // Row 0 is only the heading, so picking it does nothing.
        if (k == 0 || k >= m_converters.size() || !m_enabled)
            return true;
        if (RefusesLosingObject())
        {
            RebuildControls(true);
            return true;
        }
        // The converter may delete the object.
        CObject* object = GetObject();
        if (!object)
            return true;
        // The slot is reset before the conversion, so that it no longer names an object the
        // converter may have deleted by the time Replace stores the result.
        m_property->InitValue(GetBase());
        Replace(m_converters[k]->Convert(object));
        return true;
    }
    return false;
}

// The refusal is checked before Copy so that a refused cut leaves the clipboard as it was too. It
// still answers true, as the command has been dealt with. With query set, nothing is changed and
// the answer only tells whether there is something to cut.
bool CObjectPropertyEditor::Cut(bool query)
{
    if (!GetObject())
        return false;
    if (!query && RefusesLosingObject())
        return true;
    Copy(query);
    Clear(query);
    return true;
}

// Asked before a class change, a deletion, a conversion, a cut, a paste and a clear; a new way of
// removing the object needs the same question.
bool CObjectPropertyEditor::RefusesLosingObject() const
{
    return LevelEditor_RefusesTakingEditedRound(GetObject());
}

bool CObjectPropertyEditor::Copy(bool query)
{
    CObject* object = GetObject();
    if (!object)
        return false;
    if (!query)
        ObjectClipboard_Get().PutObject(object);
    return true;
}

bool CObjectPropertyEditor::Paste(bool query)
{
    if (!ObjectClipboard_Get().HoldsKindOf(m_baseClass))
        return false;
    // A refused paste keeps the held object and still answers true, because the clipboard did hold
    // a fitting one.
    if (!query && !RefusesLosingObject())
        Replace(ObjectClipboard_Get().GetObject(false));
    return true;
}

bool CObjectPropertyEditor::Clear(bool query)
{
    if (!GetObject())
        return false;
    if (!query && !RefusesLosingObject())
        Replace(nullptr);
    return true;
}

// The state is stored because later rebuilds make new controls and enable them from it.
void CObjectPropertyEditor::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    RebuildControls(false);
}

void CObjectPropertyEditor::Refresh()
{
    // The whole row is made again, since an empty slot and a held object can need different
    // controls.
    RebuildControls(true);
}
