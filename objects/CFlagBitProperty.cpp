/*
 * Presents the bits of a mask inside a 32-bit word as one boolean property and converts it to
 * text, to a one-byte file form and to a stream bool. Copies and text reads go through Store,
 * which prefers the setter. Defaults, binary reads and stream reads call Put instead, so they
 * change the word without running the setter.
 */
#include "objects/CFlagBitProperty.h"

#include "objects/CNumberProperty.h"
#include "objects/FileStandIns.h"
#include "objects/MessageStream.h"

CFlagBitProperty::CFlagBitProperty(const char* name, TypedMember<uint32_t> member, uint32_t mask,
                                   uint32_t editorFlags, bool value, PropertySetter<bool> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default(value), m_mask(mask), m_setter(setter)
{
}

CPropertyDescriptor* CFlagBitProperty::Clone() const
{
    return new CFlagBitProperty(*this);
}

void CFlagBitProperty::Put(void* base, bool on) const
{
    // Bits outside the mask keep their values: with mask 0x6, storing true in 0x9 gives 0xF, and
    // storing false then gives 0x9 again.
    if (on)
        Value<uint32_t>(base) |= m_mask;
    else
        Value<uint32_t>(base) &= ~m_mask;
}

void CFlagBitProperty::Store(void* base, bool on) const
{
    if (m_setter)
        m_setter(base, on);
    else
        Put(base, on);
}

// The other side is read with its own descriptor's mask.
static bool OtherIsSet(const void* otherBase, const CPropertyDescriptor* other, uint32_t fallbackMask)
{
    // A source that is not a flag property fails the cast and is read with the caller's mask,
    // still at the source's own offset.
    const CFlagBitProperty* flag = dynamic_cast<const CFlagBitProperty*>(other);
    const uint32_t mask = flag ? flag->GetMask() : fallbackMask;
    return (MemberValue<uint32_t>(otherBase, other->GetMemberOffset()) & mask) != 0;
}

void CFlagBitProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    Store(base, OtherIsSet(sourceBase, source, m_mask));
}

bool CFlagBitProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    return IsSet(base) == OtherIsSet(otherBase, other, m_mask);
}

void CFlagBitProperty::SetToDefault(void* base)
{
    Put(base, m_default);
}

bool CFlagBitProperty::IsDefault(const void* base) const
{
    return IsSet(base) == m_default;
}

DString CFlagBitProperty::ToText(const void* base) const
{
    return DString(IsSet(base) ? "1" : "0");
}

void CFlagBitProperty::FromText(void* base, const DString& text, CFile*)
{
    // Any number but 0 turns the bits on, not just the "1" that ToText writes.
    Store(base, NumberText_ToInt32(text) != 0);
}

void CFlagBitProperty::WriteBinary(const void* base, CFile* file)
{
    FileStandIn_WriteU8(file, IsSet(base) ? 1 : 0);
}

bool CFlagBitProperty::ReadBinary(void* base, CFile* file)
{
    uint8_t byte = 0;
    // A failed read returns before Put, so the flags word keeps its old bits.
    if (!FileStandIn_ReadU8(file, &byte))
        return false;
    Put(base, byte != 0);
    return true;
}

void CFlagBitProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    stream.WriteBool(IsSet(base));
}

void CFlagBitProperty::ReadFromStream(void* base, MessageStream& stream)
{
    Put(base, stream.ReadBool());
}
