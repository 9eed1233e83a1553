/*
 * Scans, edits, searches, compares, copies and hex-converts null-terminated 8-bit strings. The
 * prefix, suffix and search functions share EqualNoCase, while ordered comparison goes through
 * TextUnits_Compare. The editing functions work in place and never lengthen the text, so the
 * caller's buffer is always large enough.
 */
#include "foundation/Str.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/ProfileSection.h"
#include "foundation/TextUnits.h"
#include "platform/TextCodec.h"

namespace
{
unsigned HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return unsigned(c - '0');
    if (c >= 'a' && c <= 'f')
        return unsigned(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return unsigned(c - 'A' + 10);
    // Any other character counts as zero, so Str_FromHex turns "4G" into 0x40 and reports no
    // error.
    return 0;
}

// Does not look for terminators itself; callers check lengths first or rely on a mismatch ending
// the loop.
bool EqualNoCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (Str_AsciiToLower((unsigned char)a[i]) != Str_AsciiToLower((unsigned char)b[i]))
            return false;
    return true;
}
} // namespace

bool Str_IsWhitespace(unsigned ch)
{
    // Zero counts as whitespace here. The range test comes before the cast, which would otherwise
    // turn 0x120 into a space.
    return ch == 0 || (ch < 256 && IsSpace((unsigned char)ch));
}

bool Str_IsBlank(const char* text)
{
    return *Str_SkipWhitespace(text) == 0;
}

const char* Str_SkipWhitespace(const char* text)
{
    while (IsSpace((unsigned char)*text))
        ++text;
    return text;
}

const char* Str_SkipBlanks(const char* text)
{
    return Str_SkipWhitespace(text);
}

const char* Str_FindWhitespace(const char* text)
{
    while (*text && !IsSpace((unsigned char)*text))
        ++text;
    return text;
}

bool Str_RemovePrefixNoCase(char* text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (n == 0 || std::strlen(text) < n || !EqualNoCase(text, prefix, n))
        return false;
    // The ranges overlap, so this must be memmove; the extra one moves the terminator too.
    std::memmove(text, text + n, std::strlen(text + n) + 1);
    return true;
}

bool Str_RemoveSuffixNoCase(char* text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    const size_t len = std::strlen(text);
    if (n == 0 || len < n || !EqualNoCase(text + len - n, suffix, n))
        return false;
    text[len - n] = 0;
    return true;
}

void Str_KeepOnlyChars(char* text, const char* allowed)
{
    // The write position never passes the read position, so filtering in place is safe for
    // characters still to be read.
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (std::strchr(allowed, *in))
            *out++ = *in;
    *out = 0;
}

void Str_MakeLower(char* text)
{
    for (; *text; ++text)
        *text = char(Str_AsciiToLower((unsigned char)*text));
}

void Str_MakeUpper(char* text)
{
    for (; *text; ++text)
        *text = char(Str_AsciiToUpper((unsigned char)*text));
}

void Str_ReplaceChar(char* text, char from, char to)
{
    for (; *text; ++text)
        if (*text == from)
            *text = to;
}

const char* Str_FindNoCase(const char* text, const char* sought)
{
    if (!*text)
        return nullptr;
    // An empty sought text matches at the start of any non-empty text. Near the end, the
    // terminator differs from the sought character and stops the comparison before it reads
    // further.
    const size_t n = std::strlen(sought);
    for (; *text; ++text)
        if (EqualNoCase(text, sought, n))
            return text;
    return nullptr;
}

static ProfileSection s_allocateDStringSection("AllocateDString", 0, 1.0f);

// The copy comes from malloc, so the caller releases it with free. Null means null input or a
// failed allocation.
char* Str_Duplicate(const char* text)
{
    // Returning before Start keeps the section's Start and Stop paired.
    if (!text)
        return nullptr;
    s_allocateDStringSection.Start();
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    s_allocateDStringSection.Stop();
    return copy;
}

// Needs room for 2 * count + 1 characters; byte 0x3F becomes "3F".
void Str_ToHex(char* out, const void* bytes, size_t count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        *out++ = kDigits[in[i] >> 4];
        *out++ = kDigits[in[i] & 15];
    }
    *out = 0;
}

size_t Str_FromHex(void* out, const char* hex, size_t maxBytes)
{
    // An odd last digit is dropped: "ABC" gives the single byte 0xAB. Exactly the returned number
    // of bytes is written, with no terminator.
    size_t n = std::strlen(hex) / 2;
    if (n > maxBytes)
        n = maxBytes;
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = (unsigned char)(HexValue(hex[2 * i]) << 4 | HexValue(hex[2 * i + 1]));
    return n;
}

int Str_CompareNoCase(const char* a, const char* b)
{
    return Str_CompareNoCaseN(a, b, SIZE_MAX);
}

int Str_CompareNoCaseN(const char* a, const char* b, size_t count)
{
    auto fold = [](unsigned c) { return Str_AsciiToLower(c & 0xFF); };
    return TextUnits_Compare(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b),
                             count, fold);
}

bool Str_StartsWithNoCase(const char* text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return std::strlen(text) >= n && EqualNoCase(text, prefix, n);
}
