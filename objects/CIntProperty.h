#pragma once
// Signed 32-bit integer properties ("%d"). A bounded one travels on the
// message stream in the bits of its range, an unbounded one as a word.
#include "objects/CNumberProperty.h"

class CObject;

class CIntProperty : public CNumberProperty<int32_t, IntUnitConverter>
{
public:
    CIntProperty(const char* name, TypedMember<int32_t> member, uint32_t editorFlags, int32_t value,
                 PropertySetter<int32_t> setter, int32_t minimum, int32_t maximum);
    CIntProperty(const char* name, const char* unitLabel, TypedMember<int32_t> member, uint32_t editorFlags,
                 int32_t value, PropertySetter<int32_t> setter, int32_t minimum, int32_t maximum);

    CPropertyDescriptor* Clone() const override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;

    // The object's value of this dynamic property, or the default when it
    // has none.
    int32_t GetDynamicValue(const CObject* object) const;
    // Makes the value on first use and stores (through the setter).
    void SetDynamicValue(CObject* object, int32_t value);
};

// The same, for members that the editors show as plain fields.
class CIntFieldProperty : public CIntProperty
{
public:
    using CIntProperty::CIntProperty;
    CPropertyDescriptor* Clone() const override;
};
