/*
 * Moves a pair of coordinates between a member and its text, binary and copied forms. The template
 * part holds what does not depend on the number format: copying, comparing and the 8-byte binary
 * form. The two concrete classes add text parsing and the limits of their components. Copying and
 * both kinds of reading end in SetValue, which picks the setter or a direct write, while comparing
 * and writing look at the member itself.
 */
#include "objects/CPointProperty.h"

#include <cmath>
#include <algorithm>
#include <climits>
#include <cstring>
#include <type_traits>

#include "foundation/CFile.h"
#include "foundation/Polygon2D.h"
#include "objects/CNumberProperty.h"
#include "objects/ObjectFileReads.h"

// --- both types -------------------------------------------------------------------------------

template <class P>
void PointPropertyBase<P>::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // The source is found through its own descriptor's offset, so the two members may sit at
    // different places, but both must hold a P.
    SetValue(base, MemberValue<P>(sourceBase, source->GetMemberOffset()));
}

template <class P>
void PointPropertyBase<P>::SetValue(void* base, const P& value)
{
    // With a setter the member is not written here; storing the value is left to the setter. The
    // pointer may lead to a caller's local, so it is good only during the call.
    if (m_setter)
        m_setter(base, &value);
    else
        Value<P>(base) = value;
}

template <class P>
bool PointPropertyBase<P>::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    return Equal(Value<P>(base), MemberValue<P>(otherBase, other->GetMemberOffset()));
}

template <class P>
void PointPropertyBase<P>::WriteBinary(const void* base, CFile* file)
{
    // The components go out as raw bit patterns, so a float comes back exactly, unlike through its
    // rounded text form.
    uint32_t bits[2];
    std::memcpy(&bits[0], &Value<P>(base).x, 4);
    std::memcpy(&bits[1], &Value<P>(base).y, 4);
    file->WriteU32(bits[0]).WriteU32(bits[1]);
}

template <class P>
bool PointPropertyBase<P>::ReadBinary(void* base, CFile* file)
{
    // Checked before anything is read, so a short file leaves both the member and the file
    // position as they were.
    if (ObjectFile_BytesLeft(file) < 8)
        return false;
    uint32_t bits[2] = {};
    file->ReadU32(bits[0]).ReadU32(bits[1]);
    P value;
    std::memcpy(&value.x, &bits[0], 4);
    std::memcpy(&value.y, &bits[1], 4);
    // Only floats need the check, as any 32-bit pattern is a valid integer component.
    if constexpr (std::is_same_v<P, Vector2D>)
    {
        // The text reader's check: a point beyond it is damage, reported,
        // and the property keeps its value.
        if (!CFloatPointProperty::IsComponentInRange(value.x) || !CFloatPointProperty::IsComponentInRange(value.y))
        {
            DString text;
            text.Format("%g,%g", double(value.x), double(value.y));
            ObjectFile_ReportBinaryValue(file, file->Tell() - 8, GetNameString(), text);
            // The 8 bytes are consumed, so the next value still starts at the right place; false
            // would give up the whole file for one bad point.
            return true;
        }
    }
    SetValue(base, value);
    return true;
}

// The header declares these instantiations extern and the method bodies are only here, so without
// these two lines the program would not link.
template class PointPropertyBase<IntPoint>;
template class PointPropertyBase<Vector2D>;

// --- CPointProperty -------------------------------------------------------------------------

CPointProperty::CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags,
                               const IntPoint* value, PropertySetter<const IntPoint*> setter)
    : PointPropertyBase(name, member, editorFlags, value ? *value : IntPoint{}, setter)
{}

CPointProperty::CPointProperty(const char* name, TypedMember<IntPoint> member, uint32_t editorFlags, int32_t x,
                               int32_t y, PropertySetter<const IntPoint*> setter)
    : PointPropertyBase(name, member, editorFlags, IntPoint{x, y}, setter)
{}

CPropertyDescriptor* CPointProperty::Clone() const
{
    return new CPointProperty(*this);
}

DString CPointProperty::ToText(const void* base) const
{
    DString text;
    text.Format("%d,%d", int(Value<IntPoint>(base).x), int(Value<IntPoint>(base).y));
    return text;
}

void CPointProperty::FromText(void* base, const DString& text, CFile*)
{
    const IntPoint& p = Value<IntPoint>(base);
    // Starting from the present value is what keeps a component the text leaves out: with 10,20
    // stored, the text "5" gives 5,20.
    double xy[2] = {double(p.x), double(p.y)};
    if (NumberText_ReadList(text, true, xy, 2) < 0)
        return;
    // Clamped while still a double, because converting an out-of-range double to int32_t is
    // undefined. 3000000000 becomes 2147483647.
    const auto component = [](double v) { return int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX))); };
    SetValue(base, IntPoint{component(xy[0]), component(xy[1])});
}

bool CPointProperty::AcceptsText(const DString& text) const
{
    double xy[2] = {};
    // A double holds every 32-bit integer exactly, so the limits are sharp: 2147483647 fits,
    // 2147483648 does not.
    const auto fits = [](double v) { return v >= double(INT32_MIN) && v <= double(INT32_MAX); };
    return NumberText_ReadList(text, true, xy, 2) == 2 && fits(xy[0]) && fits(xy[1]);
}

// --- CFloatPointProperty --------------------------------------------------------------------

CFloatPointProperty::CFloatPointProperty(const char* name, TypedMember<Vector2D> member, uint32_t editorFlags, float x,
                                         float y, PropertySetter<const Vector2D*> setter)
    : PointPropertyBase(name, member, editorFlags, Vector2D{x, y}, setter)
{}

CPropertyDescriptor* CFloatPointProperty::Clone() const
{
    return new CFloatPointProperty(*this);
}

DString CFloatPointProperty::ToText(const void* base) const
{
    DString text;
    // Six decimals are written, so 0.1234567 is saved as 0.123457.
    text.Format("%f,%f", double(Value<Vector2D>(base).x), double(Value<Vector2D>(base).y));
    return text;
}

void CFloatPointProperty::FromText(void* base, const DString& text, CFile*)
{
    const Vector2D& p = Value<Vector2D>(base);
    double xy[2] = {double(p.x), double(p.y)};
    if (NumberText_ReadList(text, false, xy, 2) < 0)
        return;
    // FromText does not refuse a far value but pulls it to the nearest limit; refusing is the job
    // of AcceptsText, which a caller has to ask first.
    const auto component = [](double v) {
        return float(std::clamp(v, double(-Polygon2D::kMaxCoordinate), double(Polygon2D::kMaxCoordinate)));
    };
    SetValue(base, Vector2D{component(xy[0]), component(xy[1])});
}

// The limit itself is in range on both sides, and infinities are out. ReadBinary and AcceptsText
// share this test, so both file forms refuse the same points.
bool CFloatPointProperty::IsComponentInRange(double value)
{
    return std::fabs(value) <= double(Polygon2D::kMaxCoordinate); // false for NaN
}

bool CFloatPointProperty::AcceptsText(const DString& text) const
{
    double xy[2] = {};
    return NumberText_ReadList(text, false, xy, 2) == 2 && IsComponentInRange(xy[0]) && IsComponentInRange(xy[1]);
}
