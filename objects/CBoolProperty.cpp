/*
 * Moves a boolean held in a bool member between objects, text, binary files and the message
 * stream. Copies and text go through Store, which hands the value to the setter if there is one.
 * The default, binary reads and stream reads write the member directly, so no setter runs for
 * them.
 */
#include "objects/CBoolProperty.h"

#include "objects/CNumberProperty.h"
#include "objects/FileStandIns.h"
#include "objects/MessageStream.h"

CBoolProperty::CBoolProperty(const char* name, TypedMember<bool> member, uint32_t editorFlags, bool value,
                             PropertySetter<bool> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_setter(setter), m_default(value)
{
}

CPropertyDescriptor* CBoolProperty::Clone() const
{
    return new CBoolProperty(*this);
}

// With a setter the member is not written here; storing the value is left to the setter.
void CBoolProperty::Store(void* base, bool value) const
{
    if (m_setter)
        m_setter(base, value);
    else
        Value<bool>(base) = value;
}

void CBoolProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // The source's own offset is used, so the two members may lie at different places, but the
    // source must describe a bool.
    Store(base, MemberValue<bool>(sourceBase, source->GetMemberOffset()));
}

bool CBoolProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    return Value<bool>(base) == MemberValue<bool>(otherBase, other->GetMemberOffset());
}

void CBoolProperty::SetToDefault(void* base)
{
    Value<bool>(base) = m_default;
}

bool CBoolProperty::IsDefault(const void* base) const
{
    return Value<bool>(base) == m_default;
}

bool CBoolProperty::ShouldSave(const void* base) const
{
    return !IsDefault(base) || GetSaveWhenDefault();
}

DString CBoolProperty::ToText(const void* base) const
{
    return DString(Value<bool>(base) ? "1" : "0");
}

void CBoolProperty::FromText(void* base, const DString& text, CFile*)
{
    Store(base, NumberText_ToInt32(text) != 0);
}

void CBoolProperty::WriteBinary(const void* base, CFile* file)
{
    FileStandIn_WriteU8(file, Value<bool>(base) ? 1 : 0);
}

bool CBoolProperty::ReadBinary(void* base, CFile* file)
{
    uint8_t byte = 0;
    // A failed read leaves the member as it was.
    if (!FileStandIn_ReadU8(file, &byte))
        return false;
    // A bool holds only 0 or 1; any other byte in a file means true.
    Value<bool>(base) = byte != 0;
    return true;
}

void CBoolProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    stream.WriteBool(Value<bool>(base));
}

void CBoolProperty::ReadFromStream(void* base, MessageStream& stream)
{
    Value<bool>(base) = stream.ReadBool();
}
