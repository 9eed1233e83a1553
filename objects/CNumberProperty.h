#pragma once
// What the number property types share: a default, a range (minimum equal to
// maximum means unbounded), an editor step, an optional setter and a display
// unit converter. The concrete types are CIntProperty, CIntFieldProperty,
// CUIntProperty, CFloatProperty and CTimeProperty.
#include <cstdint>

#include "objects/CPropertyDescriptor.h"
#include "objects/UnitConverter.h"

template <class V, class Converter>
class CNumberProperty : public CPropertyDescriptor
{
public:
    using ValueType = V;

    V GetDefault() const { return m_default; }
    // Subclasses change an inherited default in their clone of it.
    void SetDefault(V value) { m_default = value; }
    V GetMinimum() const { return m_minimum; }
    V GetMaximum() const { return m_maximum; }
    bool IsBounded() const { return m_minimum != m_maximum; }
    // The increment of the editor's number entry.
    float GetStep() const { return m_step; }
    const Converter* GetUnitConverter() const { return m_converter; }
    // With SetUnitLabel, right after the declaration: "Degrees", "Percent".
    void SetUnitConverter(const Converter* converter) { m_converter = converter; }

    // The editors' entry: text in display units, a number of the type read
    // whole, converted back and stored (through the setter); false, and
    // nothing stored, for other text and for a value beyond the range (named
    // values are chosen apart, not typed).
    virtual bool FromDisplayText(void* base, const DString& text);
    // A value read from the member before, stored again as it was (through
    // the setter, as every store).
    void PutBack(void* base, V value) const { Store(base, value); }
    // Unbounded, or within minimum .. maximum.
    bool IsInRange(V value) const;
    // A float read from the text ToText writes of an end of the range
    // (which may lie just past it).
    bool IsWrittenEnd(V value) const;
    // A value the file readers take, text or binary: finite (a float),
    // within the range or the written form of an end, or a named value.
    bool AcceptsValue(V value) const;

    // --- descriptor operations --------------------------------------------------
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override;
    bool ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const override;
    void SetToDefault(void* base) override;
    bool IsDefault(const void* base) const override;
    // A named value's name, else the number.
    DString ToText(const void* base) const override;
    // The leading number of the text (0 without one); unbounded: as is;
    // else a named value or name, else clamped into the range.
    void FromText(void* base, const DString& text, CFile* file) override;
    // A named value, or a number of the type read whole, within the type's
    // range and (bounded) the property's (or the written form of its ends)
    // or a named value.
    bool AcceptsText(const DString& text) const override;
    void WriteBinary(const void* base, CFile* file) override;
    // Stores directly; false when the file ends first. A value AcceptsValue
    // refuses is damage, reported as the text reader does; the property
    // keeps its value and the read goes on.
    bool ReadBinary(void* base, CFile* file) override;

protected:
    CNumberProperty(const char* name, const char* unitLabel, TypedMember<V> member, uint32_t editorFlags, V value,
                    PropertySetter<V> setter, V minimum, V maximum, float step, const Converter* converter);

    // Through the setter when there is one, else into the member.
    void Store(void* base, V value) const;

    // Named special values ("Unlimited", "Never"); the types with none
    // answer nothing.
    virtual const char* FindNameOfValue(V value) const;
    virtual bool FindValueOfName(const DString& name, V* value) const;

private:
    V m_minimum;
    V m_maximum;
    float m_step;
    V m_default;
    PropertySetter<V> m_setter;
    const Converter* m_converter;
};

extern template class CNumberProperty<int32_t, IntUnitConverter>;
extern template class CNumberProperty<uint32_t, IntUnitConverter>;
extern template class CNumberProperty<float, FloatUnitConverter>;
extern template class CNumberProperty<int64_t, Int64UnitConverter>;

// The ranged stream form of 32-bit integers: clamped (as signed numbers)
// into minimum .. maximum and sent in the ranged code.
void NumberStream_WriteRanged(MessageStream& stream, int32_t value, int32_t minimum, int32_t maximum);
int32_t NumberStream_ReadRanged(MessageStream& stream, int32_t minimum, int32_t maximum);

// The leading number of a text, as the number properties read it: parsing
// stops at the first character that does not fit; no number gives 0.
// 32-bit integers saturate; the unsigned form keeps the low 32 bits, so
// that every unsigned value written as "%u" reads back.
int32_t NumberText_ToInt32(const DString& text);
uint32_t NumberText_ToUInt32(const DString& text);
float NumberText_ToFloat(const DString& text);
int64_t NumberText_ToInt64(const DString& text);
// Whole-text checks of a value line: the number (or every comma-separated
// number) must read to its end, blanks around it allowed; "1x184", "12abc",
// "--3", "1," and an empty text are no numbers. Integers are decimal with
// an optional sign; other numbers finite.
bool NumberText_IsInteger(const DString& text);
bool NumberText_IsNumber(const DString& text);
// How many comma-separated numbers the text holds, each read whole (into
// values, up to capacity, when values is not null); -1 when a field is no
// number. Linear in the text.
int64_t NumberText_ReadList(const DString& text, bool integers, double* values, uint32_t capacity);
