/*
 * Sends unsigned numbers as a ranged value when the bounds allow it and as a whole 32-bit word
 * otherwise. Writer and reader pick the form from the property's own bounds, not from the stream,
 * so both sides need the same bounds. Named values are kept and searched by m_namedValues.
 */
#include "objects/CUIntProperty.h"

#include "objects/MessageStream.h"

// Equal bounds mean no limit, not a fixed value: 5 and 5 give 0 to 4294967295.
CUIntProperty::CUIntProperty(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags, uint32_t value,
                             PropertySetter<uint32_t> setter, uint32_t minimum, uint32_t maximum)
    : CNumberProperty(name, nullptr, member, editorFlags, value, setter, minimum == maximum ? 0 : minimum,
                      minimum == maximum ? 0xFFFFFFFFu : maximum, 1.0f, Units_IntIdentity())
{}

CUIntProperty::CUIntProperty(const char* name, const char* unitLabel, TypedMember<uint32_t> member,
                             uint32_t editorFlags, uint32_t value, PropertySetter<uint32_t> setter, uint32_t minimum,
                             uint32_t maximum)
    : CNumberProperty(name, unitLabel, member, editorFlags, value, setter, minimum == maximum ? 0 : minimum,
                      minimum == maximum ? 0xFFFFFFFEu : maximum, 1.0f, Units_IntIdentity())
{}

CPropertyDescriptor* CUIntProperty::Clone() const
{
    return new CUIntProperty(*this);
}

void CUIntProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    // The ranged form works on signed numbers; a maximum below 2147483647 keeps its value through
    // the cast.
    if (UsesRangedForm())
        NumberStream_WriteRanged(stream, int32_t(Value<uint32_t>(base)), int32_t(GetMinimum()), int32_t(GetMaximum()));
    else
        stream.WriteBits(Value<uint32_t>(base), 32);
}

void CUIntProperty::ReadFromStream(void* base, MessageStream& stream)
{
    // Must make the same choice as WriteToStream, or every later read from the stream is out of
    // step.
    if (UsesRangedForm())
        Value<uint32_t>(base) = uint32_t(NumberStream_ReadRanged(stream, int32_t(GetMinimum()), int32_t(GetMaximum())));
    else
        Value<uint32_t>(base) = stream.ReadBits(32);
}

void CUIntProperty::AddNamedValue(uint32_t value, const char* name)
{
    m_namedValues.Add(name, value);
}

const char* CUIntProperty::FindNameOfValue(uint32_t value) const
{
    return m_namedValues.FindNameOfWord(value);
}

bool CUIntProperty::FindValueOfName(const DString& name, uint32_t* value) const
{
    return m_namedValues.FindWordOfName(name, value);
}
