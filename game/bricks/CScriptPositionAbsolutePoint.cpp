/*
 * Registers the fixed point as an editable property and pairs construction of the property values
 * with their destruction.
 */
#include "game/bricks/CScriptPositionAbsolutePoint.h"

#include "objects/CPointProperty.h"

IMPLEMENT_CLASS(CScriptPositionAbsolutePoint, CScriptPosition, 1.0f, &CScriptPositionAbsolutePoint::RegisterProperties);

void CScriptPositionAbsolutePoint::RegisterProperties(CClassInfo& info)
{
    // The default (0, 0) repeats the member's initialiser; keep the two equal.
    info.AddProperty(new CFloatPointProperty("Position", Member(&CScriptPositionAbsolutePoint::m_Point),
                                             CPropertyDescriptor::kEditorEditable, 0.0f, 0.0f, {}));
}

CScriptPositionAbsolutePoint::CScriptPositionAbsolutePoint()
{
    ConstructOwnPropertyValues();
}

CScriptPositionAbsolutePoint::~CScriptPositionAbsolutePoint()
{
    DestructOwnPropertyValues();
}
