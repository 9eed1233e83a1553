#include "objects/CUIntProperty.h"

#include "objects/CNamedValueList.h"
#include "objects/MessageStream.h"
#include "objects/NamedValueLists.h"

CUIntProperty::CUIntProperty(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags, uint32_t value,
                             PropertySetter<uint32_t> setter, uint32_t minimum, uint32_t maximum)
    : CNumberProperty(name, nullptr, member, editorFlags, value, setter, minimum == maximum ? 0 : minimum,
                      minimum == maximum ? 0xFFFFFFFFu : maximum, 1.0f, Units_IntIdentity())
{
}

CUIntProperty::CUIntProperty(const char* name, const char* unitLabel, TypedMember<uint32_t> member,
                             uint32_t editorFlags, uint32_t value, PropertySetter<uint32_t> setter, uint32_t minimum,
                             uint32_t maximum)
    : CNumberProperty(name, unitLabel, member, editorFlags, value, setter, minimum == maximum ? 0 : minimum,
                      minimum == maximum ? 0xFFFFFFFEu : maximum, 1.0f, Units_IntIdentity())
{
}

CUIntProperty::CUIntProperty(const CUIntProperty& other)
    : CNumberProperty(other), m_namedValues(NamedValues_Copy(other.m_namedValues))
{
}

CUIntProperty::~CUIntProperty()
{
    delete m_namedValues;
}

CPropertyDescriptor* CUIntProperty::Clone() const
{
    return new CUIntProperty(*this);
}

void CUIntProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    if (UsesRangedForm())
        NumberStream_WriteRanged(stream, int32_t(Value<uint32_t>(base)), int32_t(GetMinimum()),
                                 int32_t(GetMaximum()));
    else
        stream.WriteBits(Value<uint32_t>(base), 32);
}

void CUIntProperty::ReadFromStream(void* base, MessageStream& stream)
{
    if (UsesRangedForm())
        Value<uint32_t>(base) = uint32_t(NumberStream_ReadRanged(stream, int32_t(GetMinimum()), int32_t(GetMaximum())));
    else
        Value<uint32_t>(base) = stream.ReadBits(32);
}

void CUIntProperty::AddNamedValue(uint32_t value, const char* name)
{
    NamedValues_Add(&m_namedValues, name, value);
}

const char* CUIntProperty::FindNameOfValue(uint32_t value) const
{
    if (!m_namedValues)
        return nullptr;
    const uint32_t index = m_namedValues->IndexOfValue(value);
    return index == VirtualArrayBase::kNoIndex ? nullptr : m_namedValues->GetItemName(index);
}

bool CUIntProperty::FindValueOfName(const DString& name, uint32_t* value) const
{
    const uint32_t index = NamedValues_IndexOfName(m_namedValues, name);
    if (index == VirtualArrayBase::kNoIndex)
        return false;
    *value = m_namedValues->GetValue(index);
    return true;
}
