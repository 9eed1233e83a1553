/*
 * Clones the property as its own class, so that a copy keeps the type the row factory looks for.
 */
#include "game/bricks/CScriptReferenceNameProperty.h"

CPropertyDescriptor* CScriptReferenceNameProperty::Clone() const
{
    return new CScriptReferenceNameProperty(*this);
}
