/*
 * Adds named special values to the general number property and sends floats over the message
 * stream as raw bits. Names are stored beside words that hold the float's bit pattern. The base
 * class reaches them through the two Find overrides when it converts text or decides whether a
 * value is acceptable.
 */
#include "objects/CFloatProperty.h"

#include <bit>

#include "objects/MessageStream.h"

CFloatProperty::CFloatProperty(const char* name, TypedMember<float> member, uint32_t editorFlags, float value,
                               PropertySetter<float> setter, float minimum, float maximum, float step)
    : CFloatProperty(name, nullptr, member, editorFlags, value, setter, minimum, maximum, step)
{}

CFloatProperty::CFloatProperty(const char* name, const char* unitLabel, TypedMember<float> member, uint32_t editorFlags,
                               float value, PropertySetter<float> setter, float minimum, float maximum, float step)
    : CNumberProperty(name, unitLabel, member, editorFlags, value, setter, minimum, maximum, step,
                      Units_FloatIdentity())
{}

CPropertyDescriptor* CFloatProperty::Clone() const
{
    return new CFloatProperty(*this);
}

void CFloatProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    // Sends the exact bit pattern, so negative zero or digits that "%g" would round away arrive
    // unchanged.
    stream.WriteBits(std::bit_cast<uint32_t>(Value<float>(base)), 32);
}

void CFloatProperty::ReadFromStream(void* base, MessageStream& stream)
{
    Value<float>(base) = std::bit_cast<float>(stream.ReadBits(32));
}

void CFloatProperty::AddNamedValue(float value, const char* name)
{
    m_namedValues.Add(name, std::bit_cast<uint32_t>(value));
}

const char* CFloatProperty::FindNameOfValue(float value) const
{
    return m_namedValues.FindNameOfFloat(value);
}

bool CFloatProperty::FindValueOfName(const DString& name, float* value) const
{
    uint32_t word = 0;
    // On a miss the caller's value stays as it was; FromText relies on this, because it then
    // clamps the number it had already parsed.
    if (!m_namedValues.FindWordOfName(name, &word))
        return false;
    *value = std::bit_cast<float>(word);
    return true;
}
