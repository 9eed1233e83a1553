/*
 * Builds the shared boolean behaviour on two operations a derived class supplies: IsOn reads the
 * state and Put stores it. Copies and text go through Store and so reach the setter, if there is
 * one. The default, binary reads and stream reads call Put directly and bypass it.
 */
#include "objects/CBooleanPropertyBase.h"

#include "objects/CNumberProperty.h"
#include "foundation/CFile.h"
#include "objects/ObjectFileReads.h"
#include "objects/MessageStream.h"

void CBooleanPropertyBase::Store(void* base, bool on) const
{
    if (m_setter)
        m_setter(base, on);
    else
        Put(base, on);
}

// The cast gives null for a descriptor that is null or not a boolean one; the other base is then
// read with this descriptor's own layout.
bool CBooleanPropertyBase::IsOnAt(const void* base, const CPropertyDescriptor* descriptor) const
{
    const auto* boolean = dynamic_cast<const CBooleanPropertyBase*>(descriptor);
    return (boolean ? boolean : this)->IsOn(base);
}

void CBooleanPropertyBase::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    Store(base, IsOnAt(sourceBase, source));
}

bool CBooleanPropertyBase::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    return IsOn(base) == IsOnAt(otherBase, other);
}

void CBooleanPropertyBase::SetToDefault(void* base)
{
    Put(base, m_default);
}

bool CBooleanPropertyBase::IsDefault(const void* base) const
{
    return IsOn(base) == m_default;
}

DString CBooleanPropertyBase::ToText(const void* base) const
{
    return DString(IsOn(base) ? "1" : "0");
}

void CBooleanPropertyBase::FromText(void* base, const DString& text, CFile*)
{
    Store(base, NumberText_ToInt32(text) != 0);
}

// FromText does not call this, so text refused here would still be stored by it.
bool CBooleanPropertyBase::AcceptsText(const DString& text) const
{
    return NumberText_IsInteger(text);
}

void CBooleanPropertyBase::WriteBinary(const void* base, CFile* file)
{
    file->WriteU8(IsOn(base) ? 1 : 0);
}

bool CBooleanPropertyBase::ReadBinary(void* base, CFile* file)
{
    uint8_t byte = 0;
    if (!ObjectFile_ReadU8(file, byte))
        return false;
    Put(base, byte != 0);
    return true;
}

void CBooleanPropertyBase::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    stream.WriteBool(IsOn(base));
}

void CBooleanPropertyBase::ReadFromStream(void* base, MessageStream& stream)
{
    Put(base, stream.ReadBool());
}
