/*
 * Registers one editable text property, "String", over m_string with an empty default and no
 * setter, so a new text is assigned straight to the member.
 */
#include "objects/CStringWrappedInAnObject.h"

#include "objects/CStringProperty.h"

IMPLEMENT_CLASS(CStringWrappedInAnObject, CObject, 1.0f, &CStringWrappedInAnObject::RegisterProperties);

void CStringWrappedInAnObject::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CStringProperty("String", Member(&CStringWrappedInAnObject::m_string),
                                         CPropertyDescriptor::kEditorEditable, "", {}));
}

void CStringWrappedInAnObject::GetDescription(DString* out, const char*)
{
    *out = m_string;
}
