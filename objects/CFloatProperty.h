#pragma once
// 32-bit float properties ("%g"), with optional named special values ("At
// End" = -1, "Never" = -2) compared as floats.
#include "objects/CNumberProperty.h"
#include "objects/NamedValueSet.h"

class CFloatProperty : public CNumberProperty<float, FloatUnitConverter>
{
public:
    CFloatProperty(const char* name, TypedMember<float> member, uint32_t editorFlags, float value,
                   PropertySetter<float> setter, float minimum, float maximum, float step);
    CFloatProperty(const char* name, const char* unitLabel, TypedMember<float> member, uint32_t editorFlags,
                   float value, PropertySetter<float> setter, float minimum, float maximum, float step);
    CPropertyDescriptor* Clone() const override;
    // Always the raw 32 bits.
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;

    void AddNamedValue(float value, const char* name);
    // Null until the first named value; the value words hold the floats' bits.
    CNamedValueList* GetNamedValues() const { return m_namedValues.GetList(); }

protected:
    const char* FindNameOfValue(float value) const override;
    bool FindValueOfName(const DString& name, float* value) const override;

private:
    NamedValueSet m_namedValues;
};
