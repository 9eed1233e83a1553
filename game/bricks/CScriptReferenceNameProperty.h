#pragma once
// The "Name" of a script reference: a plain string to the files, but a row
// of its own in the property window (the target picker), which the row
// factory recognises by this class.
#include "objects/CStringProperty.h"

class CScriptReferenceNameProperty : public CStringProperty
{
public:
    using CStringProperty::CStringProperty;

    CPropertyDescriptor* Clone() const override;
};
