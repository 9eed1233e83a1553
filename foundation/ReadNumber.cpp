#include "foundation/ReadNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace
{
template <class Unit>
bool IsNumberBlank(Unit c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A digit's value in bases up to 36 (letters either case), 99 for none.
template <class Unit>
unsigned DigitOf(Unit c)
{
    if (c >= '0' && c <= '9')
        return unsigned(c - '0');
    if (c >= 'a' && c <= 'z')
        return unsigned(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z')
        return unsigned(c - 'A' + 10);
    return 99;
}

template <class Unit>
size_t SkipBlanks(std::basic_string_view<Unit> text, size_t at)
{
    while (at < text.size() && IsNumberBlank(text[at]))
        ++at;
    return at;
}

// How the base is found: given (2 to 36), or from a prefix: "0x" with a hex
// digit after it is hex and anything else decimal; the C library's rule adds
// a leading "0" for octal.
constexpr int kBaseFromHexPrefix = -1;
constexpr int kBaseFromCPrefix = 0;

// The one reader of whole numbers, for 8-bit and UTF-16 text alike.
template <class Unit>
size_t ScanWholeUnits(std::basic_string_view<Unit> text, int baseRule, int64_t* value, bool* overflow)
{
    *value = 0;
    if (overflow)
        *overflow = false;
    size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    unsigned base = baseRule > 0 ? unsigned(baseRule) : 10;
    // "0x" counts as a prefix only when a hex digit follows it.
    const bool hexAllowed = baseRule <= 0 || baseRule == 16;
    if (hexAllowed && at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        DigitOf(text[at + 2]) < 16)
    {
        at += 2;
        base = 16;
    }
    else if (baseRule == kBaseFromCPrefix && at < text.size() && text[at] == '0')
    {
        base = 8;
    }
    const size_t digits = at;
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    uint64_t magnitude = 0;
    bool over = false;
    for (unsigned d; at < text.size() && (d = DigitOf(text[at])) < base; ++at)
    {
        if (over || magnitude > (limit - d) / base)
            over = true;
        else
            magnitude = magnitude * base + d;
    }
    if (at == digits)
        return 0;
    if (overflow)
        *overflow = over;
    if (over)
        magnitude = limit;
    *value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return at;
}

// Only blanks from at to the end.
bool OnlyBlanksFrom(std::string_view text, size_t at)
{
    return SkipBlanks(text, at) == text.size();
}
} // namespace

size_t ScanWhole(std::string_view text, int64_t* value, bool* overflow, bool hex)
{
    return ScanWholeUnits(text, hex ? kBaseFromHexPrefix : 10, value, overflow);
}

size_t ScanWholeInBase(std::u16string_view text, int base, int64_t* value, bool* overflow)
{
    if (base < 0 || base == 1 || base > 36)
    {
        *value = 0;
        if (overflow)
            *overflow = false;
        return 0;
    }
    return ScanWholeUnits(text, base, value, overflow);
}

size_t ScanFloat(std::string_view text, double* value)
{
    *value = 0.0;
    size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const size_t start = at;
    size_t mantissaDigits = 0;
    // The decimal exponent of the first significant digit, roughly: enough
    // to tell a number too large for a double from one too small.
    int64_t magnitude = 0;
    bool significant = false;
    for (; at < text.size() && IsDigit(text[at]); ++at, ++mantissaDigits)
    {
        significant = significant || text[at] != '0';
        magnitude += significant ? 1 : 0;
    }
    if (at < text.size() && text[at] == '.')
    {
        ++at;
        for (; at < text.size() && IsDigit(text[at]); ++at, ++mantissaDigits)
        {
            if (!significant && text[at] == '0')
                --magnitude;
            significant = significant || text[at] != '0';
        }
    }
    if (mantissaDigits == 0)
        return 0;
    // An exponent counts only with a digit after its letter and sign.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
    {
        size_t e = at + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && IsDigit(text[e]))
        {
            const bool negativeExponent = text[e - 1] == '-';
            int64_t exponent = 0;
            for (at = e; at < text.size() && IsDigit(text[at]); ++at)
                exponent = std::min<int64_t>(exponent * 10 + (text[at] - '0'), 1000000);
            magnitude += negativeExponent ? -exponent : exponent;
        }
    }
    double read = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + at, read, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        read = significant && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc() || result.ptr != text.data() + at)
        return 0;
    *value = negative ? -read : read;
    return at;
}

bool ReadWhole(std::string_view text, int64_t minimum, int64_t maximum, int64_t* out, bool hex)
{
    int64_t value = 0;
    bool overflow = false;
    const size_t used = ScanWhole(text, &value, &overflow, hex);
    if (used == 0 || overflow || !OnlyBlanksFrom(text, used) || value < minimum || value > maximum)
        return false;
    *out = value;
    return true;
}

bool ReadFloat(std::string_view text, double minimum, double maximum, double* out)
{
    double value = 0.0;
    const size_t used = ScanFloat(text, &value);
    if (used == 0 || !OnlyBlanksFrom(text, used) || !std::isfinite(value) || !(value >= minimum && value <= maximum))
        return false;
    *out = value;
    return true;
}
