/*
 * Implements the shared behaviour of numeric properties, together with the text, binary and stream
 * helpers it rests on. FromText, FromDisplayText and CopyValue end in Store, which prefers the
 * setter, while defaults and binary reads write the member directly. FromText clamps a number that
 * is out of range; AcceptsText and ReadBinary use AcceptsValue to refuse it instead. Derived
 * classes can override the two Find methods to give values names, and a named value may lie
 * outside the range.
 */
#include "objects/CNumberProperty.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>
#include <type_traits>

#include "foundation/CFile.h"
#include "foundation/ReadNumber.h"
#include "objects/ObjectFileReads.h"
#include "objects/MessageStream.h"

namespace
{
// A double in the signed 64-bit range, truncated; NaN gives 0.
int64_t TruncateToInt64(double value)
{
    // Only NaN differs from itself. It would fail both comparisons below and reach the cast, whose
    // result is undefined for it.
    if (value != value)
        return 0;
    // As a double this literal rounds up to 2^63, the first value that int64_t cannot hold, so the
    // comparison must include equality.
    if (value >= 9223372036854775807.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    return int64_t(value);
}

template <class V>
V ParseNumber(const DString& text)
{
    if constexpr (std::is_same_v<V, int32_t>)
        return NumberText_ToInt32(text);
    else if constexpr (std::is_same_v<V, uint32_t>)
        return NumberText_ToUInt32(text);
    else if constexpr (std::is_same_v<V, float>)
        return NumberText_ToFloat(text);
    else
        return NumberText_ToInt64(text);
}

template <class V>
DString FormatNumber(V value)
{
    DString text;
    if constexpr (std::is_same_v<V, float>)
    {
        // Six significant digits are written, so text does not preserve every float: 0.1234567
        // becomes "0.123457".
        text.Format("%g", double(value));
    }
    else
    {
        // A whole number in plain decimals, as "%d" writes it: a file of
        // thousands of numbers is not formatted through printf one by one.
        char digits[24];
        // The longest result, the lowest 64-bit value, takes 20 characters. One byte is held back
        // because to_chars writes no terminator.
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits - 1, value);
        *end.ptr = 0;
        text = digits;
    }
    return text;
}

// A number of V's type read whole and within the type's range (a float
// finite as a float).
template <class V>
bool ReadTyped(const DString& text, V* value)
{
    const TextToRead read(text);
    if constexpr (std::is_same_v<V, float>)
    {
        double number = 0.0;
        // The number is checked again as a float: 1e39 fits a double but is not finite as a float,
        // so it is refused.
        if (!ReadFloat(read, -DBL_MAX, DBL_MAX, &number) || !std::isfinite(float(number)))
            return false;
        *value = float(number);
        return true;
    }
    else
    {
        return ReadWholeAs<V>(read, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), value);
    }
}

// The unit converter's value type: the unsigned type converts as its bits.
template <class V>
auto ToConverterValue(V value)
{
    // The largest unsigned value, 4294967295, reaches the converter as -1; casting the converter's
    // result back to the unsigned type restores such bits.
    if constexpr (std::is_same_v<V, uint32_t>)
        return int32_t(value);
    else
        return value;
}

template <class V>
bool WriteNumber(CFile* file, V value)
{
    if constexpr (sizeof(V) == 8)
    {
        uint64_t bits;
        // Copying the bytes keeps the exact pattern, so one body serves the signed, unsigned and
        // float types.
        std::memcpy(&bits, &value, 8);
        file->WriteU64(bits);
        return true;
    }
    else
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        file->WriteU32(bits);
        return true;
    }
}

template <class V>
bool ReadNumber(CFile* file, V* value)
{
    if constexpr (sizeof(V) == 8)
    {
        uint64_t bits;
        // The caller's value is set only after a full read, so a failure leaves it unchanged.
        if (!ObjectFile_ReadU64(file, bits))
            return false;
        std::memcpy(value, &bits, 8);
    }
    else
    {
        uint32_t bits;
        if (!ObjectFile_ReadU32(file, bits))
            return false;
        std::memcpy(value, &bits, 4);
    }
    return true;
}
} // namespace

// --- parsing ------------------------------------------------------------------------------

int32_t NumberText_ToInt32(const DString& text)
{
    return text.ToInt();
}

uint32_t NumberText_ToUInt32(const DString& text)
{
    // Scanning in 64 bits covers the whole unsigned range; the cast then keeps the low 32 bits, so
    // a scanned -1 becomes 4294967295.
    return uint32_t(NumberText_ToInt64(text));
}

float NumberText_ToFloat(const DString& text)
{
    return float(text.ToFloat());
}

namespace
{
// One field of a value read whole as a number; blanks around it are allowed.
bool ReadField(std::string_view field, bool integer, double* value)
{
    if (!integer)
        return ReadFloat(field, -DBL_MAX, DBL_MAX, value);
    // An integer field must read as a whole number, yet the result is still handed over as a
    // double, so beyond 2^53 it may be rounded.
    int64_t whole = 0;
    if (!ReadWhole(field, INT64_MIN, INT64_MAX, &whole))
        return false;
    *value = double(whole);
    return true;
}
} // namespace

// Returns the number of comma-separated fields, or -1 as soon as one does not read. Fields beyond
// the capacity are still checked and counted: "1,2,3" with room for 2 stores 1 and 2 and returns
// 3, so callers must compare the result with their capacity. After -1, earlier fields may already
// have been stored.
int64_t NumberText_ReadList(const DString& text, bool integers, double* values, uint32_t capacity)
{
    // The pointers below look into this copy, so it must live until the loop ends.
    const DString narrow = text.ToTextForm();
    const char* at = narrow.CStr();
    const char* const end = at + narrow.GetLength();
    int64_t count = 0;
    for (;;)
    {
        const char* comma = static_cast<const char*>(std::memchr(at, ',', size_t(end - at)));
        const char* fieldEnd = comma ? comma : end;
        double value = 0.0;
        if (!ReadField(std::string_view(at, size_t(fieldEnd - at)), integers, &value))
            return -1;
        if (values && count < int64_t(capacity))
            values[count] = value;
        ++count;
        if (!comma)
            return count;
        at = comma + 1;
    }
}

bool NumberText_IsInteger(const DString& text)
{
    // With a null array the reader only checks and counts. Requiring exactly 1 rules out both a
    // failed field and a list such as "1,2".
    return NumberText_ReadList(text, true, nullptr, 0) == 1;
}

bool NumberText_IsNumber(const DString& text)
{
    return NumberText_ReadList(text, false, nullptr, 0) == 1;
}

int64_t NumberText_ToInt64(const DString& text)
{
    // The starting 0 is the result when the scan stores nothing.
    int64_t value = 0;
    ScanWhole(TextToRead(text), &value);
    return value;
}

// --- stream form ---------------------------------------------------------------------------

void NumberStream_WriteRanged(MessageStream& stream, int32_t value, int32_t minimum, int32_t maximum)
{
    // Without this clamp, a value below the minimum would wrap to a huge offset in the subtraction
    // that follows.
    if (value < minimum)
        value = minimum;
    else if (value > maximum)
        value = maximum;
    // Unsigned arithmetic keeps even the full signed range from overflowing. With bounds -5 to 10,
    // the value 3 is sent as 8 in a range of 15.
    stream.WriteRanged(uint32_t(value) - uint32_t(minimum), uint32_t(maximum) - uint32_t(minimum));
}

int32_t NumberStream_ReadRanged(MessageStream& stream, int32_t minimum, int32_t maximum)
{
    // Undoes the writer's subtraction, wrapping where needed: 8 with a minimum of -5 gives 3
    // again. The bounds must be the ones the writer used.
    return int32_t(uint32_t(minimum) + stream.ReadRanged(uint32_t(maximum) - uint32_t(minimum)));
}

// --- the template ---------------------------------------------------------------------------

template <class V, class Converter>
CNumberProperty<V, Converter>::CNumberProperty(const char* name, const char* unitLabel, TypedMember<V> member,
                                               uint32_t editorFlags, V value, PropertySetter<V> setter, V minimum,
                                               V maximum, float step, const Converter* converter)
    : CPropertyDescriptor(name, unitLabel, member, editorFlags), m_minimum(minimum), m_maximum(maximum), m_step(step),
      m_default(value), m_setter(setter), m_converter(converter)
{}

template <class V, class Converter>
void CNumberProperty<V, Converter>::Store(void* base, V value) const
{
    // The setter replaces the plain assignment, so it is responsible for changing the member
    // itself.
    if (m_setter)
        m_setter(base, value);
    else
        Value<V>(base) = value;
}

template <class V, class Converter>
const char* CNumberProperty<V, Converter>::FindNameOfValue(V) const
{
    // By default no value has a name; returning null makes ToText fall through to digits.
    return nullptr;
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::FindValueOfName(const DString&, V*) const
{
    return false;
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::IsInRange(V value) const
{
    // Both ends belong to the range. A NaN fails these comparisons, so a bounded property does not
    // count it as in range.
    return !IsBounded() || (value >= m_minimum && value <= m_maximum);
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::IsWrittenEnd(V value) const
{
    // Only the exact number that an end's text parses to is let through, with no wider tolerance.
    // Integers print their ends exactly and need no such test.
    if constexpr (std::is_same_v<V, float>)
    {
        // ToText's six digits of a float end may read back just past it
        // (2 pi is written "6.28319"): that text stands for the end.
        if (IsBounded())
            for (const V end : {m_minimum, m_maximum})
                if (value == ParseNumber<V>(FormatNumber(end)))
                    return true;
    }
    return false;
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::AcceptsValue(V value) const
{
    // Infinities and NaN are refused first, so neither an unbounded range nor a name can let them
    // in.
    if constexpr (std::is_same_v<V, float>)
        if (!std::isfinite(value))
            return false;
    return IsInRange(value) || IsWrittenEnd(value) || FindNameOfValue(value);
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::FromDisplayText(void* base, const DString& text)
{
    using Shown = decltype(ToConverterValue(V{}));
    V typed{};
    // The 64-bit type takes a typed fraction, truncated.
    if constexpr (std::is_same_v<V, int64_t>)
    {
        double number = 0.0;
        if (!ReadFloat(TextToRead(text), -9223372036854775808.0, 9223372036854775807.0, &number))
            return false;
        // A typed "2.9" becomes 2, and "-2.9" becomes -2.
        typed = TruncateToInt64(number);
    }
    else if (!ReadTyped(text, &typed))
    {
        return false;
    }
    const Shown shown = ToConverterValue(typed);
    V value = V(m_converter->FromDisplay(shown));
    if (IsBounded() && !IsInRange(value))
    {
        // In display units within the shown ends, the value is in the range
        // but for the converter's rounding.
        const Shown a = m_converter->ToDisplay(ToConverterValue(m_minimum));
        const Shown b = m_converter->ToDisplay(ToConverterValue(m_maximum));
        // The ends are ordered here because a converter may reverse them. Suppose a maximum of 100
        // is shown as 39, and 39 converts back to 101: the typed 39 is within the shown ends and
        // is clamped to 100, while 40 is refused.
        if (!(shown >= std::min(a, b) && shown <= std::max(a, b)))
            return false;
        value = std::clamp(value, m_minimum, m_maximum);
    }
    // Reached only by accepted input, so each refusal above leaves the member unchanged.
    Store(base, value);
    return true;
}

template <class V, class Converter>
void CNumberProperty<V, Converter>::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // The source's member is read as this property's own type without a check, so both descriptors
    // must describe the same value type.
    Store(base, MemberValue<V>(sourceBase, source->GetMemberOffset()));
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::ValuesEqual(const void* base, const void* otherBase,
                                                const CPropertyDescriptor* other) const
{
    // Floats are compared exactly, so a NaN differs even from another NaN.
    return Value<V>(base) == MemberValue<V>(otherBase, other->GetMemberOffset());
}

template <class V, class Converter>
void CNumberProperty<V, Converter>::SetToDefault(void* base)
{
    // The default is assigned without the setter and without a range check.
    Value<V>(base) = m_default;
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::IsDefault(const void* base) const
{
    return Value<V>(base) == m_default;
}

template <class V, class Converter>
DString CNumberProperty<V, Converter>::ToText(const void* base) const
{
    const V value = Value<V>(base);
    if (const char* name = FindNameOfValue(value))
        return DString(name);
    return FormatNumber(value);
}

template <class V, class Converter>
void CNumberProperty<V, Converter>::FromText(void* base, const DString& text, CFile*)
{
    V value = ParseNumber<V>(text);
    // The order matters: a parsed number that has a name is kept as it is, then the text is tried
    // as a name, and only what is left gets clamped. With bounds 0 to 10 and no named values, "25"
    // is stored as 10.
    if (IsBounded() && !FindNameOfValue(value) && !FindValueOfName(text, &value))
    {
        // A NaN compares false both ways and passes unchanged.
        if (value < m_minimum)
            value = m_minimum;
        else if (value > m_maximum)
            value = m_maximum;
    }
    Store(base, value);
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::AcceptsText(const DString& text) const
{
    V value{};
    // Names come first because they need not read as numbers. Unlike FromText, this refuses an
    // unnamed number that is out of range instead of clamping it.
    if (FindValueOfName(text, &value))
        return true;
    return ReadTyped(text, &value) && AcceptsValue(value);
}

template <class V, class Converter>
void CNumberProperty<V, Converter>::WriteBinary(const void* base, CFile* file)
{
    WriteNumber(file, Value<V>(base));
}

template <class V, class Converter>
bool CNumberProperty<V, Converter>::ReadBinary(void* base, CFile* file)
{
    // Taken before the read moves the position, so that a report can point to where the value
    // starts.
    const uint32_t start = file->Tell();
    V value{};
    if (!ReadNumber(file, &value))
        return false;
    // A refused value is reported and the member keeps its old value, but the result is still
    // true: the bytes were consumed, and the caller can go on with the next value.
    if (AcceptsValue(value))
        Value<V>(base) = value;
    else
        ObjectFile_ReportBinaryValue(file, start, GetNameString(), FormatNumber(value));
    return true;
}

// The template bodies live here and not in the header, so a new value type needs its own line to
// link.
template class CNumberProperty<int32_t, IntUnitConverter>;
template class CNumberProperty<uint32_t, IntUnitConverter>;
template class CNumberProperty<float, FloatUnitConverter>;
template class CNumberProperty<int64_t, Int64UnitConverter>;
