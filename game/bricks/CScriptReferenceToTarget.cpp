/*
 * Registers the editable target name and compares it with the names of bricks. The test looks at
 * one brick at a time, so several bricks sharing a name all match.
 */
#include "game/bricks/CScriptReferenceToTarget.h"

#include "game/bricks/CScriptReferenceNameProperty.h"
#include "foundation/Str.h"

IMPLEMENT_CLASS(CScriptReferenceToTarget, CObject, 1.0f, &CScriptReferenceToTarget::RegisterProperties);

void CScriptReferenceToTarget::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CScriptReferenceNameProperty("Name", Member(&CScriptReferenceToTarget::m_Name),
                                                      CPropertyDescriptor::kEditorEditable, "", {}));
}

CScriptReferenceToTarget::CScriptReferenceToTarget()
{
    ConstructOwnPropertyValues();
}

CScriptReferenceToTarget::~CScriptReferenceToTarget()
{
    DestructOwnPropertyValues();
}

bool CScriptReferenceToTarget::Matches(const PlayBrick* brick) const
{
    // The null and empty tests come first: the brick is not dereferenced when null, and an empty
    // reference does not match unnamed bricks.
    return brick && !m_Name.IsEmpty() && Str_CompareNoCase(brick->GetName().CStr(), m_Name.CStr()) == 0;
}
