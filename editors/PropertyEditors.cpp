#include "editors/PropertyEditors.h"

#include "editors/ArrayPropertyEditors.h"
#include "editors/CListItemEditor.h"
#include "editors/PointColorEditors.h"
#include "editors/PropertyWindowStandIn.h"
#include "editors/ScalarPropertyEditors.h"
#include "objects/CBooleanPropertyBase.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CTimeProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/PropertyEditorSeam.h"

namespace {

CPropertyEditor* MakeRow(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base,
                         CPropertyDescriptor* owner)
{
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
    return nullptr;
}

bool CreateRow(CPropertyDescriptor* descriptor, CPropertyWindow* window, void* base, CPropertyDescriptor* owner,
               const char* label)
{
    if (ArrayPropertyEditors_Create(descriptor, window, base, owner, label))
        return true;
    CPropertyEditor* row = MakeRow(descriptor, window, base, owner);
    if (!row)
        return false;
    window->AddPropertyEditor(row, label);
    return true;
}

} // namespace

void PropertyEditors_Install()
{
    PropertyEditorSeam_Install(&CreateRow);
}
