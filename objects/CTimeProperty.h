/*
 * Builds on the number property template, overriding its name lookups to search a list of special
 * values and its stream methods to send all 64 bits. Cloning goes through the copy constructor,
 * which must duplicate the list because the destructor deletes its entries.
 */
#pragma once
// Signed 64-bit properties for time stamps (decimal digits; 64 bits on the
// message stream), with optional named special values.
#include "foundation/PoolArray.h"
#include "objects/CNumberProperty.h"

class CTimeProperty : public CNumberProperty<int64_t, Int64UnitConverter>
{
public:
    CTimeProperty(const char* name, TypedMember<int64_t> member, uint32_t editorFlags, int64_t value,
                  PropertySetter<int64_t> setter, int64_t minimum, int64_t maximum, int64_t step);
    CTimeProperty(const CTimeProperty& other);
    ~CTimeProperty() override;

    CPropertyDescriptor* Clone() const override;
    void WriteToStream(const void* base, MessageStream& stream, const void* previousBase) override;
    void ReadFromStream(void* base, MessageStream& stream) override;

    void AddNamedValue(int64_t value, const char* name);
    int64_t GetTimeStep() const { return m_timeStep; }

protected:
    // Null when the value has no name.
    const char* FindNameOfValue(int64_t value) const override;
    bool FindValueOfName(const DString& name, int64_t* value) const override;

private:
    struct NamedValue;
    // The step as given; the base receives it rounded to a float.
    int64_t m_timeStep;
    PoolArray<NamedValue*> m_namedValues;
};
