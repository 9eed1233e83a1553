#include "objects/CFloatProperty.h"

#include <bit>

#include "objects/CNamedValueList.h"
#include "objects/MessageStream.h"
#include "objects/NamedValueLists.h"

CFloatProperty::CFloatProperty(const char* name, TypedMember<float> member, uint32_t editorFlags, float value,
                               PropertySetter<float> setter, float minimum, float maximum, float step)
    : CFloatProperty(name, nullptr, member, editorFlags, value, setter, minimum, maximum, step)
{
}

CFloatProperty::CFloatProperty(const char* name, const char* unitLabel, TypedMember<float> member,
                               uint32_t editorFlags, float value, PropertySetter<float> setter, float minimum,
                               float maximum, float step)
    : CNumberProperty(name, unitLabel, member, editorFlags, value, setter, minimum, maximum, step,
                      Units_FloatIdentity())
{
}

CFloatProperty::CFloatProperty(const CFloatProperty& other)
    : CNumberProperty(other), m_namedValues(NamedValues_Copy(other.m_namedValues))
{
}

CFloatProperty::~CFloatProperty()
{
    delete m_namedValues;
}

CPropertyDescriptor* CFloatProperty::Clone() const
{
    return new CFloatProperty(*this);
}

void CFloatProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    stream.WriteBits(std::bit_cast<uint32_t>(Value<float>(base)), 32);
}

void CFloatProperty::ReadFromStream(void* base, MessageStream& stream)
{
    Value<float>(base) = std::bit_cast<float>(stream.ReadBits(32));
}

void CFloatProperty::AddNamedValue(float value, const char* name)
{
    NamedValues_Add(&m_namedValues, name, std::bit_cast<uint32_t>(value));
}

const char* CFloatProperty::FindNameOfValue(float value) const
{
    if (m_namedValues)
        for (uint32_t i = 0; i < m_namedValues->GetCount(); ++i)
            if (m_namedValues->GetFloatValue(i) == value)
                return m_namedValues->GetItemName(i);
    return nullptr;
}

bool CFloatProperty::FindValueOfName(const DString& name, float* value) const
{
    const uint32_t index = NamedValues_IndexOfName(m_namedValues, name);
    if (index == VirtualArrayBase::kNoIndex)
        return false;
    *value = m_namedValues->GetFloatValue(index);
    return true;
}
