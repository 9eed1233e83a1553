#include "objects/CPointProperty.h"

#include <cstdio>
#include <cstring>

#include "foundation/CFile.h"
#include "objects/ObjectFileReads.h"

namespace
{
template <class V>
void WriteWord(CFile* file, V value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    file->WriteU32(bits);
}

// Both words or neither: a point cut short is refused and left alone.
template <class V>
bool ReadPair(CFile* file, V& x, V& y)
{
    if (ObjectFile_BytesLeft(file) < 8)
        return false;
    uint32_t bits[2] = {};
    file->ReadU32(bits[0]).ReadU32(bits[1]);
    std::memcpy(&x, &bits[0], 4);
    std::memcpy(&y, &bits[1], 4);
    return true;
}
} // namespace

// --- CPointProperty -------------------------------------------------------------------------

CPointProperty::CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags,
                               const IntPoint* value, PropertySetter<const IntPoint*> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_setter(setter)
{
    if (value)
        m_default = *value;
}

CPointProperty::CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags, int32_t x,
                               int32_t y, PropertySetter<const IntPoint*> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default{x, y}, m_setter(setter)
{
}

CPropertyDescriptor* CPointProperty::Clone() const
{
    return new CPointProperty(*this);
}

void CPointProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    const IntPoint& from = MemberValue<IntPoint>(sourceBase, source->GetMemberOffset());
    if (m_setter)
        m_setter(base, &from);
    else
        Value<IntPoint>(base) = from;
}

bool CPointProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    const IntPoint& a = Value<IntPoint>(base);
    const IntPoint& b = MemberValue<IntPoint>(otherBase, other->GetMemberOffset());
    return a.x == b.x && a.y == b.y;
}

void CPointProperty::SetToDefault(void* base)
{
    Value<IntPoint>(base) = m_default;
}

bool CPointProperty::IsDefault(const void* base) const
{
    const IntPoint& p = Value<IntPoint>(base);
    return p.x == m_default.x && p.y == m_default.y;
}

DString CPointProperty::ToText(const void* base) const
{
    DString text;
    text.Format("%d,%d", int(Value<IntPoint>(base).x), int(Value<IntPoint>(base).y));
    return text;
}

void CPointProperty::FromText(void* base, const DString& text, CFile*)
{
    IntPoint& p = Value<IntPoint>(base);
    int x = p.x;
    int y = p.y;
    std::sscanf(text.ToTextForm().CStr(), "%d,%d", &x, &y);
    p.x = x;
    p.y = y;
}

void CPointProperty::WriteBinary(const void* base, CFile* file)
{
    WriteWord(file, Value<IntPoint>(base).x);
    WriteWord(file, Value<IntPoint>(base).y);
}

bool CPointProperty::ReadBinary(void* base, CFile* file)
{
    return ReadPair(file, Value<IntPoint>(base).x, Value<IntPoint>(base).y);
}

// --- CFloatPointProperty --------------------------------------------------------------------

CFloatPointProperty::CFloatPointProperty(const char* name, TypedMember<Vector2D> member, uint32_t editorFlags,
                                         float x, float y, PropertySetter<const Vector2D*> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default{x, y}, m_setter(setter)
{
}

CPropertyDescriptor* CFloatPointProperty::Clone() const
{
    return new CFloatPointProperty(*this);
}

void CFloatPointProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    const Vector2D& from = MemberValue<Vector2D>(sourceBase, source->GetMemberOffset());
    if (m_setter)
        m_setter(base, &from);
    else
        Value<Vector2D>(base) = from;
}

bool CFloatPointProperty::ValuesEqual(const void* base, const void* otherBase,
                                      const CPropertyDescriptor* other) const
{
    const Vector2D& a = Value<Vector2D>(base);
    const Vector2D& b = MemberValue<Vector2D>(otherBase, other->GetMemberOffset());
    return a.x == b.x && a.y == b.y;
}

void CFloatPointProperty::SetToDefault(void* base)
{
    Value<Vector2D>(base) = m_default;
}

bool CFloatPointProperty::IsDefault(const void* base) const
{
    const Vector2D& p = Value<Vector2D>(base);
    return p.x == m_default.x && p.y == m_default.y;
}

DString CFloatPointProperty::ToText(const void* base) const
{
    DString text;
    text.Format("%f,%f", double(Value<Vector2D>(base).x), double(Value<Vector2D>(base).y));
    return text;
}

void CFloatPointProperty::FromText(void* base, const DString& text, CFile*)
{
    Vector2D& p = Value<Vector2D>(base);
    std::sscanf(text.ToTextForm().CStr(), "%f,%f", &p.x, &p.y);
}

void CFloatPointProperty::WriteBinary(const void* base, CFile* file)
{
    WriteWord(file, Value<Vector2D>(base).x);
    WriteWord(file, Value<Vector2D>(base).y);
}

bool CFloatPointProperty::ReadBinary(void* base, CFile* file)
{
    return ReadPair(file, Value<Vector2D>(base).x, Value<Vector2D>(base).y);
}
