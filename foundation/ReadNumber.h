#pragma once
// The engine's one reader of numbers in text. Decimal digits with an
// optional sign; floats in the C form ("1.5", "-.5", "2e3") whatever the
// process's locale, never "inf", "nan" or hexadecimal. Blanks (space, tab,
// CR, LF, VT, FF) may stand before the number and, for the whole forms,
// after it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/DString.h"

// A whole number and nothing else, within minimum .. maximum: false for an
// empty text, a letter inside, a number the range or 64 bits cannot hold.
// out is written only on success. hex also takes "0x" and hex digits.
bool ReadWhole(std::string_view text, int64_t minimum, int64_t maximum, int64_t* out, bool hex = false);
// A float and nothing else, finite and within minimum .. maximum.
bool ReadFloat(std::string_view text, double minimum, double maximum, double* out);

// The same, for the type's whole range.
template <class T>
bool ReadWholeAs(std::string_view text, T minimum, T maximum, T* out)
{
    int64_t value = 0;
    if (!ReadWhole(text, int64_t(minimum), int64_t(maximum), &value))
        return false;
    *out = T(value);
    return true;
}

// The leading number of a text, for readers that stop at the first
// character that does not fit: how many characters it took (0: no number,
// value then 0). Past 64 bits the value saturates and overflow (optional)
// is set. A float past double's range gives an infinity, below it zero.
size_t ScanWhole(std::string_view text, int64_t* value, bool* overflow = nullptr, bool hex = false);
size_t ScanFloat(std::string_view text, double* value);
// The same leading whole number of UTF-16 text in a base from 2 to 36, or
// with base 0 by the C library's prefixes ("0x" hex, a leading "0" octal);
// 0 taken for another base.
size_t ScanWholeInBase(std::u16string_view text, int base, int64_t* value, bool* overflow = nullptr);

// A DString's 8-bit text form held for the readers above (UTF-16 text is
// narrowed by ToTextForm, so a unit above 255 is never a digit).
class TextToRead
{
public:
    explicit TextToRead(const DString& text) : m_text(text.ToTextForm()) {}
    operator std::string_view() const { return std::string_view(m_text.CStr(), m_text.GetLength()); }

private:
    DString m_text;
};
