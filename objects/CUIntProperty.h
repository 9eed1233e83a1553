#pragma once
// Unsigned 32-bit integer properties ("%u"), with optional named special
// values ("Unlimited" = 0, "Center" = 4294967295) that the text form shows
// and accepts, and that bypass the range.
#include "objects/CNumberProperty.h"
#include "objects/NamedValueSet.h"

class CUIntProperty : public CNumberProperty<uint32_t, IntUnitConverter>
{
public:
    // Equal bounds become 0 .. 4294967295.
    CUIntProperty(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags, uint32_t value,
                  PropertySetter<uint32_t> setter, uint32_t minimum, uint32_t maximum);
    // Equal bounds become 0 .. 4294967294, which leaves 4294967295 free
    // for a named value.
    CUIntProperty(const char* name, const char* unitLabel, TypedMember<uint32_t> member, uint32_t editorFlags,
                  uint32_t value, PropertySetter<uint32_t> setter, uint32_t minimum, uint32_t maximum);
    CPropertyDescriptor* Clone() const override;
    // Bounded below 2147483647: the bits of the range; else a word.
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;

    void AddNamedValue(uint32_t value, const char* name);
    // Null until the first named value.
    CNamedValueList* GetNamedValues() const { return m_namedValues.GetList(); }

protected:
    const char* FindNameOfValue(uint32_t value) const override;
    bool FindValueOfName(const DString& name, uint32_t* value) const override;

private:
    bool UsesRangedForm() const { return IsBounded() && GetMaximum() < 0x7FFFFFFFu; }

    NamedValueSet m_namedValues;
};
