/*
 * Turns property descriptors into the rows of a property window. CreateRow tries the array
 * editors, then contained objects, then the single-value rows of MakeRow, and reports whether
 * anything took the descriptor. A contained object can bring its own properties along, each asked
 * to create its editor under a name prefixed with the outer label. The installer registers
 * CreateRow and the preview adder as hooks, through which the property code reaches these editors.
 */
#include "editors/PropertyEditors.h"

#include "editors/ArrayPropertyEditors.h"
#include "editors/CListItemEditor.h"
#include "editors/CObjectPropertyEditor.h"
#include "editors/PreviewEditors.h"
#include "editors/PointColorEditors.h"
#include "editors/CPropertyWindow.h"
#include "editors/ScalarPropertyEditors.h"
#include "editors/TargetPickerEditor.h"
#include "game/bricks/CScriptReferenceNameProperty.h"
#include "images/CFont.h"
#include "objects/CBooleanPropertyBase.h"
#include "objects/CFloatProperty.h"
#include "objects/CClassInfo.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObject.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CTimeProperty.h"
#include "objects/PropertyMember.h"
#include "objects/PropertyPlace.h"
#include "objects/CUIntProperty.h"
#include "objects/PropertyEditorHooks.h"

namespace
{

// The first matching cast decides, so a descriptor class derived from another listed one must be
// tested before it. The new row belongs to no window yet; the caller has to add it.
CPropertyEditor* MakeRow(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                         CPropertyDescriptor* owner)
{
    // A script reference's name is a string too: its picker comes first.
    if (dynamic_cast<CScriptReferenceNameProperty*>(descriptor))
        return new CTargetPickerEditor(descriptor, owner, window, base);
    if (dynamic_cast<CStringProperty*>(descriptor) || dynamic_cast<CCharStringProperty*>(descriptor))
        return new CStringPropertyEditor(descriptor, owner, window, base);
    if (auto* p = dynamic_cast<CIntProperty*>(descriptor))
        return new CNumberPropertyEditor<CIntProperty>(p, owner, window, base);
    if (auto* p = dynamic_cast<CUIntProperty*>(descriptor))
        return new CNumberPropertyEditor<CUIntProperty>(p, owner, window, base);
    if (auto* p = dynamic_cast<CFloatProperty*>(descriptor))
        return new CNumberPropertyEditor<CFloatProperty>(p, owner, window, base);
    if (auto* p = dynamic_cast<CTimeProperty*>(descriptor))
        return new CNumberPropertyEditor<CTimeProperty>(p, owner, window, base);
    if (auto* p = dynamic_cast<CBooleanPropertyBase*>(descriptor))
        return new CBooleanPropertyEditor(p, owner, window, base);
    if (auto* p = dynamic_cast<PointPropertyBase<IntPoint>*>(descriptor))
        return new CPointPropertyEditor<IntPoint>(p, owner, window, base);
    if (auto* p = dynamic_cast<PointPropertyBase<Vector2D>*>(descriptor))
        return new CPointPropertyEditor<Vector2D>(p, owner, window, base);
    if (auto* p = dynamic_cast<CListItemPropertyBase*>(descriptor))
        return new CListItemEditor(p, owner, window, base);
    if (auto* p = dynamic_cast<ColorProperty*>(descriptor))
        return new CColorPropertyEditor(p, owner, window, base);
    // Null tells CreateRow that this kind of descriptor has no row here.
    return nullptr;
}

// The contained object's row; with a type row it is named "<label> Type"
// and the object's own rows follow it, named after it.
void CreateObjectRows(CObjectProperty* descriptor, CPropertyWindow* window, void* base, CPropertyDescriptor* owner,
                      const char* label)
{
    // The object's own row is made even when the member is null; only the rows for its properties
    // need an object.
    auto* row = new CObjectPropertyEditor(descriptor, owner, window, base);
    CObject* object = MemberValue<CObject*>(base, descriptor->GetMemberOffset());
    if (!descriptor->GetShowTypeRow())
        window->AddPropertyEditor(row, label);
    else
    {
        // A null label counts as empty. With the label "Brush" this row is named "Brush Type", and
        // a property "Size" of the object becomes "Brush Size" below.
        DString typeLabel(label ? label : "");
        typeLabel += " Type";
        window->AddPropertyEditor(row, typeLabel.CStr());
        CClassInfo* info = object ? object->GetClassInfo() : nullptr;
        // Records the step from the outer object into the contained one. It is a named local so
        // that it stays in force for the whole loop; a temporary would end before the first row is
        // made.
        PropertyPlaceScope contained(PropertyPlace::Step::kContained, descriptor, 0, info);
        // info is null when there is no object, and the loop then does not run.
        for (uint32_t i = 0; info && i < info->GetPropertyCount(); ++i)
        {
            CPropertyDescriptor* property = info->GetProperty(i);
            // Properties with no editor flags get no row.
            if (property->GetEditorFlags() == 0)
                continue;
            DString name(label ? label : "");
            name.AppendWithSeparator(" ", property->GetName());
            // The base passed on is the contained object, because its properties' offsets count
            // from there and not from the outer base; the owner stays the outer one.
            property->CreateEditor(window, object, owner, name.CStr());
        }
    }
    // Room for the object's comment line, one font size high.
    if (object && CObject::GetCommentProperty().GetDynamicValue(object).IsNotEmpty())
        if (CFont* font = window->GetFont())
            window->AddPendingGap(font->GetPointSize());
}

// True means the descriptor was handled; false means it matched no editor and no row was added.
// The label may be null.
bool CreateRow(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base, CPropertyDescriptor* owner,
               const char* label)
{
    if (ArrayPropertyEditors_Create(descriptor, window, base, owner, label))
        return true;
    if (auto* p = dynamic_cast<CObjectProperty*>(descriptor))
    {
        CreateObjectRows(p, window, base, owner, label);
        return true;
    }
    // Made first and added only if it exists, so an unknown descriptor leaves the window as it
    // was.
    CPropertyEditor* row = MakeRow(descriptor, window, base, owner);
    if (!row)
        return false;
    window->AddPropertyEditor(row, label);
    return true;
}

} // namespace

// Has to run before a property window is filled, since rows and previews from here are reached
// only through these two hooks.
void InstallPropertyEditorHooks()
{
    PropertyEditor_SetHooks(&CreateRow);
    PropertyPreview_SetHooks(&PreviewEditors_AddPreview);
}
