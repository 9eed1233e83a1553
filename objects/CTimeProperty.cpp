/*
 * Carries 64-bit times through the number property base and adds an exact step, a two-word stream
 * form and a list of named values. The list owns its heap-allocated entries: AddNamedValue makes
 * them, the two lookups scan them in the order added, and the destructor deletes them.
 */
#include "objects/CTimeProperty.h"

#include "foundation/PoolAllocated.h"
#include "objects/MessageStream.h"

struct CTimeProperty::NamedValue : PoolAllocated
{
    DString name;
    int64_t value;
};

// The base takes the step as a float, which holds whole numbers exactly only up to 16777216;
// m_timeStep keeps the full value, so 16777217 survives there.
CTimeProperty::CTimeProperty(const char* name, TypedMember<int64_t> member, uint32_t editorFlags, int64_t value,
                             PropertySetter<int64_t> setter, int64_t minimum, int64_t maximum, int64_t step)
    : CNumberProperty(name, nullptr, member, editorFlags, value, setter, minimum, maximum, float(step),
                      Units_Int64Identity()),
      m_timeStep(step)
{}

CTimeProperty::CTimeProperty(const CTimeProperty& other) : CNumberProperty(other), m_timeStep(other.m_timeStep)
{
    // Each entry is made anew, because both properties delete their own entries; shared pointers
    // would be freed twice.
    for (uint32_t i = 0; i < other.m_namedValues.GetCount(); ++i)
        AddNamedValue(other.m_namedValues[i]->value, other.m_namedValues[i]->name.CStr());
}

CTimeProperty::~CTimeProperty()
{
    for (uint32_t i = 0; i < m_namedValues.GetCount(); ++i)
        delete m_namedValues[i];
}

CPropertyDescriptor* CTimeProperty::Clone() const
{
    return new CTimeProperty(*this);
}

void CTimeProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    const uint64_t value = uint64_t(Value<int64_t>(base));
    // Low word first, as ReadFromStream expects: 0x100000002 goes out as 2, then 1.
    stream.WriteBits(uint32_t(value), 32);
    stream.WriteBits(uint32_t(value >> 32), 32);
}

void CTimeProperty::ReadFromStream(void* base, MessageStream& stream)
{
    // Two statements fix the order of the reads; within one expression the compiler could swap
    // them.
    const uint64_t low = stream.ReadBits(32);
    const uint64_t high = stream.ReadBits(32);
    Value<int64_t>(base) = int64_t(high << 32 | low);
}

void CTimeProperty::AddNamedValue(int64_t value, const char* name)
{
    NamedValue* entry = new NamedValue;
    if (!entry)
        return;
    entry->name = name;
    entry->value = value;
    // An entry the array did not take has no other owner, so it is freed here.
    if (!m_namedValues.Add(entry))
        delete entry;
}

const char* CTimeProperty::FindNameOfValue(int64_t value) const
{
    // When a value was given two names, the one added first is shown.
    for (uint32_t i = 0; i < m_namedValues.GetCount(); ++i)
        if (m_namedValues[i]->value == value)
            return m_namedValues[i]->name.CStr();
    return nullptr;
}

bool CTimeProperty::FindValueOfName(const DString& name, int64_t* value) const
{
    for (uint32_t i = 0; i < m_namedValues.GetCount(); ++i)
    {
        if (name.CompareNoCase(m_namedValues[i]->name) == 0)
        {
            *value = m_namedValues[i]->value;
            return true;
        }
    }
    return false;
}
