/*
 * Compares, searches, copies and converts UTF-16 texts with a few shared loops. The compare
 * functions pass a fold, Same or Upper, to TextUnits_Compare, and the search functions pass one to
 * FindUnits. 8-bit arguments go through Bytes first, so both widths meet as unsigned values.
 * Number reading is left to the scanners of ReadNumber.h.
 */
#include "foundation/WideStr.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "foundation/ReadNumber.h"
#include "foundation/Str.h"
#include "foundation/TextUnits.h"

namespace
{
unsigned Same(unsigned c)
{
    return c;
}

unsigned Upper(unsigned c)
{
    return Str_AsciiToUpper(c);
}

// Tries each start in turn: in "aab", "ab" fails at 0 and matches at 1. The inner loop cannot pass
// the end of text, as its 0 never equals a nonzero sought unit.
template <class B, class Fold>
const char16_t* FindUnits(const char16_t* text, const B* sought, Fold fold)
{
    for (;; ++text)
    {
        size_t i = 0;
        while (sought[i] && fold(text[i]) == fold(static_cast<unsigned>(sought[i])))
            ++i;
        if (!sought[i])
            return text;
        // Tested after the match, so an empty sought text is found even in an empty text.
        if (!*text)
            return nullptr;
    }
}

// Without this, a signed char 0xE9 would widen to 0xFFFFFFE9 and never equal the unit 0x00E9.
const unsigned char* Bytes(const char* s)
{
    return reinterpret_cast<const unsigned char*>(s);
}

} // namespace

size_t WideStr_Length(const char16_t* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

void WideStr_Copy(char16_t* out, const char16_t* text)
{
    while ((*out++ = *text++) != 0)
    {}
}

void WideStr_CopyN(char16_t* out, const char16_t* text, size_t count)
{
    size_t i = 0;
    for (; i < count && text[i]; ++i)
        out[i] = text[i];
    for (; i < count; ++i)
        out[i] = 0;
}

int WideStr_Compare(const char16_t* a, const char16_t* b)
{
    return TextUnits_Compare(a, b, SIZE_MAX, Same);
}

int WideStr_CompareN(const char16_t* a, const char16_t* b, size_t count)
{
    return TextUnits_Compare(a, b, count, Same);
}

int WideStr_CompareNarrow(const char16_t* a, const char* b)
{
    return TextUnits_Compare(a, Bytes(b), SIZE_MAX, Same);
}

int WideStr_CompareNarrowN(const char16_t* a, const char* b, size_t count)
{
    return TextUnits_Compare(a, Bytes(b), count, Same);
}

int WideStr_CompareNoCase(const char16_t* a, const char16_t* b)
{
    return TextUnits_Compare(a, b, SIZE_MAX, Upper);
}

int WideStr_CompareNarrowNoCase(const char16_t* a, const char* b)
{
    return TextUnits_Compare(a, Bytes(b), SIZE_MAX, Upper);
}

const char16_t* WideStr_Find(const char16_t* text, const char16_t* sought)
{
    return FindUnits(text, sought, Same);
}

const char16_t* WideStr_FindNarrow(const char16_t* text, const char* sought)
{
    return FindUnits(text, Bytes(sought), Same);
}

const char16_t* WideStr_FindNoCase(const char16_t* text, const char16_t* sought)
{
    return FindUnits(text, sought, Upper);
}

const char16_t* WideStr_FindNarrowNoCase(const char16_t* text, const char* sought)
{
    return FindUnits(text, Bytes(sought), Upper);
}

size_t WideStr_ToNarrowN(char* out, const char16_t* text, size_t count)
{
    size_t i = 0;
    // Higher bits are dropped: 0x0141 becomes 0x41.
    for (; i < count && text[i]; ++i)
        out[i] = char(text[i] & 0xFF);
    return i;
}

int32_t WideStr_ToLong(const char16_t* text, const char16_t** end, int base)
{
    // Scanned in 64 bits so that 3000000000 can be held and then clamped to 2147483647.
    int64_t value = 0;
    const size_t used = ScanWholeInBase(std::u16string_view(text), base, &value);
    if (end)
        *end = text + used;
    // A 32-bit long: saturated at its range.
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t WideStr_ToInt(const char16_t* text)
{
    return WideStr_ToLong(text, nullptr, 10);
}

double WideStr_ToFloat(const char16_t* text)
{
    // Left unterminated; the byte count returned by WideStr_ToNarrowN bounds the view.
    char narrow[256];
    double value = 0.0;
    ScanFloat(std::string_view(narrow, WideStr_ToNarrowN(narrow, text, 255)), &value);
    return value;
}
