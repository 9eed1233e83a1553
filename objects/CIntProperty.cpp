/*
 * Specialises the number property for signed 32-bit integers, choosing a ranged or a full-word
 * stream form by whether the property is bounded. It also reads and stores values kept in an
 * object's dynamic blocks, with the block taking the place of the object as the base address.
 */
#include "objects/CIntProperty.h"

#include "objects/CObject.h"
#include "objects/MessageStream.h"

CIntProperty::CIntProperty(const char* name, TypedMember<int32_t> member, uint32_t editorFlags, int32_t value,
                           PropertySetter<int32_t> setter, int32_t minimum, int32_t maximum)
    : CIntProperty(name, nullptr, member, editorFlags, value, setter, minimum, maximum)
{}

CIntProperty::CIntProperty(const char* name, const char* unitLabel, TypedMember<int32_t> member, uint32_t editorFlags,
                           int32_t value, PropertySetter<int32_t> setter, int32_t minimum, int32_t maximum)
    : CNumberProperty(name, unitLabel, member, editorFlags, value, setter, minimum, maximum, 1.0f, Units_IntIdentity())
{}

CPropertyDescriptor* CIntProperty::Clone() const
{
    return new CIntProperty(*this);
}

void CIntProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    // Writer and reader must agree on the bounds, since only the distance from the minimum is
    // sent: with bounds 10 to 20, a value of 25 is clamped to 20 and sent as 10.
    if (IsBounded())
        NumberStream_WriteRanged(stream, Value<int32_t>(base), GetMinimum(), GetMaximum());
    else
        stream.WriteBits(uint32_t(Value<int32_t>(base)), 32);
}

void CIntProperty::ReadFromStream(void* base, MessageStream& stream)
{
    if (IsBounded())
        Value<int32_t>(base) = NumberStream_ReadRanged(stream, GetMinimum(), GetMaximum());
    else
        Value<int32_t>(base) = int32_t(stream.ReadBits(32));
}

int32_t CIntProperty::GetDynamicValue(const CObject* object) const
{
    const void* block = object->FindDynamicValue(this);
    return block ? Value<int32_t>(block) : GetDefault();
}

void CIntProperty::SetDynamicValue(CObject* object, int32_t value)
{
    // If no block is returned, the value is dropped and the setter does not run.
    if (void* block = object->GetOrCreateDynamicValue(this))
        Store(block, value);
}

CPropertyDescriptor* CIntFieldProperty::Clone() const
{
    // Needs its own override: the inherited Clone would return a plain CIntProperty and lose the
    // derived type.
    return new CIntFieldProperty(*this);
}
