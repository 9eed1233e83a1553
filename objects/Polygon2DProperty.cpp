/*
 * Gives the property system a polygon stored at a byte offset inside some owner. The value methods
 * find it through Value<Polygon2D>(base) and leave the text and binary forms to Polygon2D, while
 * AcceptsText parses the numbers itself and stores nothing. The array methods add construction and
 * destruction of the elements around the storage that CPropertyDescriptor allocates and frees.
 */
#include "objects/Polygon2DProperty.h"

#include <new>
#include <vector>

#include "foundation/CFile.h"
#include "objects/CNumberProperty.h"

namespace
{

const Polygon2D& EmptyPolygon()
{
    // Built on first use, so a descriptor constructed during static initialization can already
    // point to it.
    static const Polygon2D empty;
    return empty;
}

Polygon2D* Element(void* array, uint32_t index, uint32_t size)
{
    // size is the stride in bytes; widening index first keeps the product from wrapping at 32
    // bits.
    return reinterpret_cast<Polygon2D*>(static_cast<char*>(array) + size_t(index) * size);
}

} // namespace

// The default is kept as a pointer and shared by clones, so the caller's polygon must outlive them
// all.
Polygon2DProperty::Polygon2DProperty(const char* name, TypedMember<Polygon2D> member, uint32_t editorFlags,
                                     const Polygon2D* defaultValue)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_default(defaultValue ? defaultValue : &EmptyPolygon())
{}

CPropertyDescriptor* Polygon2DProperty::Clone() const
{
    return new Polygon2DProperty(*this);
}

void Polygon2DProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    Value<Polygon2D>(base).CopyFrom(MemberValue<Polygon2D>(sourceBase, source->GetMemberOffset()));
}

void Polygon2DProperty::SetToDefault(void* base)
{
    Value<Polygon2D>(base).CopyFrom(*m_default);
}

DString Polygon2DProperty::ToText(const void* base) const
{
    DString text;
    Value<Polygon2D>(base).ToText(text);
    return text;
}

void Polygon2DProperty::FromText(void* base, const DString& text, CFile*)
{
    Value<Polygon2D>(base).FromText(text.ToTextForm().CStr());
}

bool Polygon2DProperty::AcceptsText(const DString& text) const
{
    if (text.IsBlank())
        return true;
    // With no buffer this call only counts the numbers, so the limits are checked before memory is
    // taken. Three numbers are refused because the last x has no y.
    const int64_t count = NumberText_ReadList(text, false, nullptr, 0);
    // More points than a polygon of the game holds (the editor makes no
    // more) is a damaged value, refused before anything is kept.
    if (count <= 0 || count % 2 != 0 || count > 2 * int64_t(Polygon2D::kMaxPoints))
        return false;
    // The read keeps none of a polygon with a point out of range.
    std::vector<double> values(static_cast<size_t>(count));
    NumberText_ReadList(text, false, values.data(), uint32_t(count));
    for (double value : values)
        if (!Polygon2D::IsCoordinateInRange(float(value)))
            return false;
    return true;
}

void Polygon2DProperty::WriteBinary(const void* base, CFile* file)
{
    Value<Polygon2D>(base).WriteBinary(*file);
}

bool Polygon2DProperty::ReadBinary(void* base, CFile* file)
{
    return Value<Polygon2D>(base).ReadBinary(*file);
}

void* Polygon2DProperty::NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB)
{
    void* array = CPropertyDescriptor::NewValueArray(count, factoryA, factoryB);
    if (array)
        for (uint32_t i = 0; i < count; ++i)
            new (Element(array, i, GetMemberSize())) Polygon2D();
    return array;
}

void Polygon2DProperty::FreeValueArray(void* array, uint32_t count)
{
    if (!array)
        return;
    // Elements go in reverse, before their storage is freed. Testing before the decrement lets the
    // unsigned index stop at zero: a count of 3 visits 2, 1, 0.
    for (uint32_t i = count; i-- > 0;)
        Element(array, i, GetMemberSize())->~Polygon2D();
    CPropertyDescriptor::FreeValueArray(array, count);
}
