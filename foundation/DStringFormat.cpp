// DString's formatting, substitution, replacement, number, filter, path and
// text-form operations, built on the core operations.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/DString.h"
#include "foundation/ByteOrder.h"
#include "foundation/LocalizedText.h"
#include "foundation/Math.h"
#include "foundation/Memory.h"
#include "foundation/ReadNumber.h"
#include "foundation/Str.h"
#include "foundation/WideStr.h"
#include "platform/TextCodec.h"

namespace
{
const char kTextFormPrefix[] = "UNICODE-HEX<";
// The terminator is not counted, so this is both the number of bytes ToTextForm copies and the
// distance from a match to the first hex digit in FromTextForm.
const unsigned kTextFormPrefixLength = sizeof(kTextFormPrefix) - 1;

// Reciprocals held as single-precision constants; both lie slightly above
// the exact values, so 3600 s gives one hour and 60 s one minute.
constexpr float kHoursPerSecond = 1.0f / 3600.0f;
constexpr float kMinutesPerSecond = 1.0f / 60.0f;

const LocalizedText s_hoursMinutesSeparator(":", "Hours:Minutes separator");
const LocalizedText s_minutesSecondsSeparator(":", "Minutes:Seconds separator");
// Registered only, so that translators see them.
const LocalizedText s_daysSuffix("d", "\"d\" is short for the days");
const LocalizedText s_minutesSuffix("m", "suffix indicating minutes");
const LocalizedText s_secondsSuffix("s", "suffix indicating seconds");

// Writes value in radix (2-36) the way the C runtime's itoa does: a sign only
// in radix 10, other radices show the 32-bit pattern. Returns the length.
unsigned IntToText(int value, int radix, char* out)
{
    // An unusable radix falls back to decimal; radix 0 would divide by zero and radix 1 would
    // never end the digit loop.
    if (radix < 2 || radix > 36)
        radix = 10;
    uint32_t magnitude = uint32_t(value);
    unsigned n = 0;
    if (radix == 10 && value < 0)
    {
        out[n++] = '-';
        // Negating as unsigned is defined for INT_MIN too: 0x80000000 stays 0x80000000 and prints
        // as 2147483648 behind the sign.
        magnitude = 0u - magnitude;
    }
    // Radix 2 is the longest case with 32 digits. The caller's out must hold the result plus
    // terminator: 33 bytes for radix 2, 12 for "-2147483648".
    char digits[33];
    unsigned d = 0;
    // The body runs before the test, so 0 gives "0" rather than no digits.
    do
    {
        const unsigned digit = magnitude % unsigned(radix);
        digits[d++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= unsigned(radix);
    } while (magnitude);
    // The digits were produced lowest first, so they are copied out backwards.
    while (d)
        out[n++] = digits[--d];
    out[n] = 0;
    return n;
}

DString IntText(int value)
{
    char text[16];
    // The length is at least 1, so the condition picks text each time; it serves to run the
    // conversion before text is read.
    return DString(IntToText(value, 10, text) ? text : "");
}

// Every occurrence found by find(from) is replaced; the search goes on
// behind each one in the original text, so inserted text is never searched.
template <class FindFn>
int ReplaceEvery(DString& s, FindFn find, unsigned soughtLength, const DString& replacement, unsigned start)
{
    // An empty match would not move the search position forward, so the loop below could run for
    // ever.
    if (soughtLength == 0)
        return 0;
    DString result;
    // Starts at 0 rather than at start, so the text before start is carried over. Replacing "-" by
    // "+" in "a-b-c": the match at 1 adds "a+" and sets copied to 2, the match at 3 adds "b+" and
    // sets it to 4, and the tail "c" follows.
    unsigned copied = 0;
    int count = 0;
    for (int at = find(start); at >= 0; at = find(copied))
    {
        result += s.MidN(copied, unsigned(at) - copied);
        result += replacement;
        copied = unsigned(at) + soughtLength;
        ++count;
    }
    // s is assigned only after the last search and copy, so the sought text and the replacement
    // may be s itself. Without a match s is not written at all.
    if (count)
    {
        result += s.Mid(copied);
        s = result;
    }
    return count;
}

// A path component of 8-bit text.
DString NarrowCopy(const DString& s)
{
    // The conversion works on the copy, so the caller's string keeps its width and its units above
    // 255.
    DString copy(s);
    copy.ConvertToNarrow();
    return copy;
}
} // namespace

// --- formatting -------------------------------------------------------------------

void DString::FormatArgs(bool append, const char* format, va_list args)
{
    // Sized by the C library: no estimate of %p, %f or widths can fall short.
    va_list measure;
    // The measuring pass uses up its va_list, so it runs on a copy and args is still unread for
    // the second pass.
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Zero is an empty result and a negative value a formatting error. Both leave empty text when
    // assigning and the old text when appending.
    if (n <= 0)
    {
        if (!append)
            Clear();
        return;
    }
    char local[256];
    // Counts the terminator, so results of up to 255 characters use the stack and longer ones a
    // block, which must be freed with this same size.
    const size_t bytes = size_t(n) + 1;
    char* text = bytes <= sizeof(local) ? local : static_cast<char*>(Memory_Alloc(bytes));
    if (!text)
        std::abort();
    std::vsnprintf(text, bytes, format, args);
    // Formatting into a separate buffer lets arguments be this string's text.
    if (append)
        AppendBytes(text, unsigned(n));
    else
        AssignBytes(text, unsigned(n));
    if (text != local)
        Memory_Free(text, bytes);
}

void DString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatArgs(false, format, args);
    va_end(args);
}

void DString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatArgs(true, format, args);
    va_end(args);
}

// Passes exactly three ints, so format may consume no more than that and must read them as ints.
// For 75.25 seconds: 1 minute, rest 15.25, 15 whole seconds and 25 hundredths.
void DString::FormatMinutesSeconds(const char* format, float seconds)
{
    const int minutes = Math_TruncToInt(seconds * kMinutesPerSecond);
    const float rest = seconds - float(minutes) * 60.0f;
    const int whole = Math_TruncToInt(rest);
    const int hundredths = Math_TruncToInt((rest - float(whole)) * 100.0f);
    Format(format, minutes, whole, hundredths);
}

// Each step takes the remainder of the one before: 3725 s gives 1 hour, rest 125, 2 minutes and 5
// seconds, shown as "01:02:05" with ':' separators.
void DString::FormatDuration(float seconds)
{
    const int hours = Math_TruncToInt(seconds * kHoursPerSecond);
    const float rest = seconds - float(hours) * 3600.0f;
    const int minutes = Math_TruncToInt(rest * kMinutesPerSecond);
    const int secs = Math_TruncToInt(rest - float(minutes) * 60.0f);
    // The calls below must keep the order of the tokens, since each one fills the first token of
    // its kind that is left.
    AssignText("%d%s%d%s%d");
    // Zero padding with width 2 formats as "%02d"; 100 hours or more simply take more digits.
    SubstituteInt(hours, 1, 2);
    SubstituteString(s_hoursMinutesSeparator);
    SubstituteInt(minutes, 1, 2);
    SubstituteString(s_minutesSecondsSeparator);
    SubstituteInt(secs, 1, 2);
}

void DString::FormatWithCommas(int value)
{
    char digits[16];
    const unsigned n = IntToText(value, 10, digits);
    // Index of the first digit, which keeps a comma from following the sign: "-123" stays as it
    // is, while "-1234567" becomes "-1,234,567".
    const unsigned first = digits[0] == '-' ? 1 : 0;
    char out[24];
    unsigned o = 0;
    for (unsigned i = 0; i < n; ++i)
    {
        // Before every third character from the end, after the first digit.
        if (i > first && (n - i) % 3 == 0)
            out[o++] = ',';
        out[o++] = digits[i];
    }
    AssignBytes(out, o);
}

// --- substitution -------------------------------------------------------------------

bool DString::SubstituteString(const DString& value)
{
    // Done before the value goes in, so this call leaves a "%%" inside the value alone; a later
    // substitution on the same string could still reduce it.
    ReplaceFirstText("%%", "%");
    return ReplaceFirst("%s", value);
}

bool DString::SubstituteInt(int value, int zeroPad, int width)
{
    // Builds a printf format from the arguments: zeroPad 1 and width 5 give "%05d". A negative
    // width brings its own '-', so -5 gives "%-5d", which aligns left.
    char format[24] = "%";
    size_t k = 1;
    if (zeroPad == 1)
        format[k++] = '0';
    if (width != 0)
        k += IntToText(width, 10, format + k);
    format[k++] = 'd';
    format[k] = 0;
    DString text;
    text.Format(format, value);

    ReplaceFirstText("%%", "%");
    // The token kinds are tried in turn, so a "%d" anywhere is filled before a "%u" or "%i" that
    // stands earlier. The value is printed as signed for all three.
    return ReplaceFirst("%d", text) || ReplaceFirst("%u", text) || ReplaceFirst("%i", text);
}

bool DString::SubstituteFloat(float value, int zeroPad, int width, int decimals)
{
    char format[40] = "%";
    size_t k = 1;
    // With no options set the shortest general form "%g" is used. Otherwise width 6 and decimals 2
    // give "%6.2f", and with zeroPad 1 "%06.2f".
    if (zeroPad == 0 && width == 0 && decimals == 0)
        format[k++] = 'g';
    else
    {
        if (zeroPad == 1)
            format[k++] = '0';
        if (width >= 0)
        {
            k += IntToText(width, 10, format + k);
            // The dot is written even without decimals: "%6.f" means no decimals, whereas "%6f"
            // would print six.
            format[k++] = '.';
            if (decimals != 0)
                k += IntToText(decimals, 10, format + k);
        }
        else if (decimals != 0)
        {
            format[k++] = '.';
            k += IntToText(decimals, 10, format + k);
        }
        format[k++] = width >= 0 ? 'f' : 'g';
    }
    format[k] = 0;
    DString text;
    text.Format(format, double(value));

    ReplaceFirstText("%%", "%");
    return ReplaceFirst("%f", text) || ReplaceFirst("%g", text);
}

void DString::AppendInt(int value, int zeroPad, int width)
{
    AppendText("%d");
    SubstituteInt(value, zeroPad, width);
}

void DString::AppendFloat(float value, int zeroPad, int width, int decimals)
{
    AppendText("%f");
    SubstituteFloat(value, zeroPad, width, decimals);
}

// --- replacement ----------------------------------------------------------------------

bool DString::ReplaceFirstText(const char* sought, const char* replacement, unsigned start)
{
    return ReplaceFirst(sought, DString(replacement), start);
}

bool DString::ReplaceFirst(const char* sought, const DString& replacement, unsigned start)
{
    const unsigned n = unsigned(std::strlen(sought));
    // An empty sought text counts as not found. Its length is taken before the text changes, so
    // sought may point into this string.
    const int at = n ? FindText(sought, start) : -1;
    if (at < 0)
        return false;
    ReplaceRange(unsigned(at), n, replacement);
    return true;
}

bool DString::ReplaceFirstString(const DString& sought, const DString& replacement, unsigned start)
{
    const unsigned n = sought.GetLength();
    const int at = n ? FindString(sought, start) : -1;
    if (at < 0)
        return false;
    ReplaceRange(unsigned(at), n, replacement);
    return true;
}

int DString::ReplaceAll(const char* sought, const DString& replacement, unsigned start)
{
    return ReplaceEvery(
        *this, [&](unsigned from) { return FindText(sought, from); }, unsigned(std::strlen(sought)), replacement,
        start);
}

int DString::ReplaceAllString(const DString& sought, const DString& replacement, unsigned start)
{
    return ReplaceEvery(
        *this, [&](unsigned from) { return FindString(sought, from); }, sought.GetLength(), replacement, start);
}

int DString::ReplaceAllNoCase(const char* sought, const DString& replacement, unsigned start)
{
    return ReplaceEvery(
        *this, [&](unsigned from) { return FindTextNoCase(sought, from); }, unsigned(std::strlen(sought)), replacement,
        start);
}

int DString::ReplaceAllWithInt(const char* sought, int value, unsigned start)
{
    return ReplaceAllNoCase(sought, IntText(value), start);
}

// --- numbers ---------------------------------------------------------------------------

int DString::ToInt() const
{
    if (IsWide())
        return WideStr_ToInt(WStr());
    int64_t v = 0;
    ScanWhole(std::string_view(CStr(), GetLength()), &v);
    // The number is held in 64 bits, so a value such as 3000000000 is clamped to 2147483647
    // instead of wrapping to a negative int.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

double DString::ToFloat() const
{
    if (IsWide())
        return WideStr_ToFloat(WStr());
    double v = 0.0;
    ScanFloat(std::string_view(CStr(), GetLength()), &v);
    return v;
}

void DString::SetInt(int value, int radix)
{
    char text[40];
    const unsigned n = IntToText(value, radix, text);
    // GetBuffer is for 8-bit strings, so UTF-16 text is dropped first.
    if (IsWide())
        Clear();
    // Asks for at least 11 characters, the length of "-2147483648", so the buffer has room for any
    // decimal int. The copy has no terminator; ReleaseBuffer adds it.
    std::memcpy(GetBuffer(std::max(n, 11u)), text, n);
    ReleaseBuffer(int(n));
}

// --- trimming, case and filters ---------------------------------------------------------

void DString::TrimRight()
{
    const unsigned n = GetLength();
    unsigned end = n;
    while (end > 0 && IsSpace(GetAt(end - 1)))
        --end;
    if (end != n)
    {
        // The returned pointer is not needed: the call makes the buffer private, so that cutting
        // the text leaves strings sharing it unchanged.
        GetBuffer(0);
        ReleaseBuffer(int(end));
    }
}

void DString::TrimLeft()
{
    unsigned i = 0;
    // No length check is needed, as the terminator is not white space and stops the loop.
    while (IsSpace(GetAt(i)))
        ++i;
    if (i)
        *this = Mid(i);
}

bool DString::IsBlank() const
{
    for (unsigned i = 0;; ++i)
    {
        const char16_t c = GetAt(i);
        // Reaching the terminator means nothing but white space came before it, so empty text is
        // blank too.
        if (c == 0)
            return true;
        if (!IsSpace(c))
            return false;
    }
}

bool DString::HasNonBlank() const
{
    return !IsBlank();
}

void DString::KeepOnlyChars(const char* allowed)
{
    if (!IsWide())
    {
        // GetBuffer(0) makes the buffer private before the edit in place, so strings sharing the
        // text keep theirs. The other filters below depend on the same step.
        Str_KeepOnlyChars(GetBuffer(0), allowed);
        return;
    }
    char16_t* p = GetWideBuffer(0);
    // The kept units are packed in place; out never overtakes p, so no unread unit is overwritten.
    // Units above 255 are dropped, since allowed can only name 8-bit characters.
    char16_t* out = p;
    for (; *p; ++p)
        if (*p < 256 && std::strchr(allowed, char(*p)))
            *out++ = *p;
    *out = 0;
}

void DString::ReplaceChar(char from, char to)
{
    if (!IsWide())
    {
        Str_ReplaceChar(GetBuffer(0), from, to);
        return;
    }
    // Going through unsigned char keeps bytes 128-255 from being sign-extended: 0xE9 must compare
    // as 0x00E9, not 0xFFE9.
    for (char16_t* p = GetWideBuffer(0); *p; ++p)
        if (*p == char16_t((unsigned char)from))
            *p = char16_t((unsigned char)to);
}

void DString::MakeLower()
{
    if (!IsWide())
    {
        Str_MakeLower(GetBuffer(0));
        return;
    }
    for (char16_t* p = GetWideBuffer(0); *p; ++p)
        *p = char16_t(Str_AsciiToLower(*p));
}

void DString::MakeUpper()
{
    if (!IsWide())
    {
        Str_MakeUpper(GetBuffer(0));
        return;
    }
    for (char16_t* p = GetWideBuffer(0); *p; ++p)
        *p = char16_t(Str_AsciiToUpper(*p));
}

bool DString::RemovePrefixText(const char* prefix)
{
    return RemovePrefix(DString(prefix));
}

bool DString::RemovePrefix(const DString& prefix)
{
    const unsigned n = prefix.GetLength();
    if (n == 0 || GetLength() < n || CompareNoCaseN(prefix, n) != 0)
        return false;
    *this = Mid(n);
    return true;
}

bool DString::RemoveSuffixText(const char* suffix)
{
    return RemoveSuffix(DString(suffix));
}

bool DString::RemoveSuffix(const DString& suffix)
{
    const unsigned n = suffix.GetLength();
    const unsigned length = GetLength();
    // Only n characters remain from this start, so a match can only be the suffix itself. For
    // "photo.TGA" and ".tga" the search starts at 5, matches there, and "photo" is left.
    if (n == 0 || length < n || FindStringNoCase(suffix, length - n) != int(length - n))
        return false;
    GetBuffer(0);
    ReleaseBuffer(int(length - n));
    return true;
}

void DString::AppendWithSeparator(const char* separator, const char* text)
{
    // The separator goes in only between two non-empty parts, so building a list from "" gives
    // "a", then "a, b", with no separator at either end.
    if (IsNotEmpty() && text && *text)
        AppendText(separator);
    AppendText(text);
}

void DString::AppendStringWithSeparator(const char* separator, const DString& text)
{
    if (IsNotEmpty() && text.IsNotEmpty())
        AppendText(separator);
    AppendString(text);
}

// --- paths ---------------------------------------------------------------------------------

void DString::AppendPathBytes(const char* data, unsigned length)
{
    // The component may be our own text, which the '/' could reallocate.
    DString keep;
    // The copy just adds a reference. A shared buffer is not written in place, so the append moves
    // to a new one while data stays readable.
    if (Owns(data))
        keep = *this;
    const unsigned n = GetLength();
    // Only '/' counts as a separator already present. An empty string gets none, so a relative
    // component stays relative; an empty component still leaves "a/" from "a".
    if (n != 0 && GetAt(n - 1) != '/')
        AppendBytes("/", 1);
    AppendBytes(data, length);
}

void DString::AppendPathText(const char* component)
{
    if (!component)
        component = "";
    AppendPathBytes(component, unsigned(std::strlen(component)));
}

void DString::AppendPathString(const DString& component)
{
    const DString narrow = NarrowCopy(component);
    AppendPathBytes(narrow.CStr(), narrow.GetLength());
}

void DString::SetPath(const char* folder, const char* name)
{
    // Built in a local string, so folder and name may point into this string's own text. The path
    // setters below do the same.
    DString path(folder);
    path.AppendPathText(name);
    *this = path;
}

void DString::SetPathWithExtension(const char* folder, const char* name, const char* extension)
{
    DString path;
    path.SetPath(folder, name);
    path += extension;
    *this = path;
}

void DString::SetDerivedFilePath(const char* folder, const char* sourcePath, const char* extension)
{
    // Folder "cache", source "art/stone.tga" and extension ".bin" give "cache/art/-stone.tga.bin";
    // the source's own extension stays. A source without a folder gives "cache/-stone.tga.bin".
    DString sourceFolder, sourceName;
    Path_SplitText(sourcePath, &sourceFolder, &sourceName);
    DString path(folder);
    path.AppendPathString(sourceFolder); // an empty folder part still adds its '/'
    path.AppendPathText("-");
    path += sourceName;
    path += extension;
    *this = path;
}

void DString::SetDerivedFileInFolderPath(const char* folder, const char* sourcePath, const char* fileName,
                                         const char* extension)
{
    DString path;
    // Without an extension the derived path serves as a folder, as in "cache/art/-stone.tga/"
    // followed by the file name.
    path.SetDerivedFilePath(folder, sourcePath);
    path.AppendPathText(fileName);
    path += extension;
    *this = path;
}

void Path_Split(const DString& path, DString* folder, DString* name)
{
    const DString p = NarrowCopy(path); // outputs may alias path
    const char* s = p.CStr();
    const char* slash = std::strrchr(s, '/');
    const char* backslash = std::strrchr(s, '\\');
    // A separator that was not found is null and compares lowest, so one that was found wins; at
    // is null only when there is neither.
    const char* at = std::max(slash, backslash, [](const char* a, const char* b) {
        return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
    });
    // For "a/b\c.txt" the cut is 3: the folder is "a/b" and the name "c.txt". Without a separator
    // the whole path is the name.
    const unsigned cut = at ? unsigned(at - s) : 0;
    if (name)
        *name = at ? p.Mid(cut + 1) : p;
    if (folder)
        *folder = at ? p.MidN(0, cut) : DString();
}

void Path_SplitText(const char* path, DString* folder, DString* name)
{
    Path_Split(DString(path), folder, name);
}

// --- text form --------------------------------------------------------------------------------

DString DString::ToTextForm() const
{
    if (!IsWide())
        return *this;
    if (FitsInNarrow())
        return NarrowCopy(*this);
    const unsigned n = GetLength();
    // Prefix, four digits per unit and the closing '>': two units take 12 + 8 + 1 = 21 characters.
    const unsigned length = kTextFormPrefixLength + 4 * n + 1;
    DString form;
    char* out = form.GetBufferSetLength(length);
    std::memcpy(out, kTextFormPrefix, kTextFormPrefixLength);
    out += kTextFormPrefixLength;
    for (const char16_t* p = WStr(); *p; ++p, out += 4)
    {
        unsigned char bytes[2];
        // Fixes the byte order whatever the machine's own: 0x20AC is written as the digits of AC,
        // then those of 20.
        StoreLe16(bytes, *p);
        Str_ToHex(out, bytes, 2);
    }
    *out = '>';
    form.ReleaseBuffer(int(length));
    return form;
}

void DString::FromTextForm()
{
    if (IsWide())
        return;
    // Each pass replaces one run by fewer units, so this ends; a run without
    // its '>' is kept as it stands.
    for (;;)
    {
        const int at = FindText(kTextFormPrefix);
        if (at < 0)
            return;
        const unsigned hexStart = unsigned(at) + kTextFormPrefixLength;
        const int close = FindChar('>', hexStart);
        if (close < 0)
            return;
        // Digits that do not fill a group of four are ignored: ten digits give two units, and the
        // last two vanish with the run.
        const unsigned units = (unsigned(close) - hexStart) / 4;

        DString hex = MidN(hexStart, units * 4);
        // Once one run has been decoded the whole string is UTF-16, so the digits of later runs
        // must be narrowed for the 8-bit hex reader.
        hex.ConvertToNarrow();
        DString bytes;
        // Used as plain storage for two bytes per unit, not as text, so its length is never set.
        unsigned char* raw = reinterpret_cast<unsigned char*>(bytes.GetBufferSetLength(units * 2));
        Str_FromHex(raw, hex.CStr(), units * 2);
        DString decoded(u"");
        char16_t* out = decoded.GetWideBuffer(units);
        for (unsigned i = 0; i < units; ++i)
            out[i] = char16_t(LoadLe16(raw + 2 * i));
        decoded.ReleaseBuffer(int(units));

        DString result = MidN(0, unsigned(at));
        // Widened before the decoded units are added, so that the parts joined have the same
        // width.
        result.ConvertToWide();
        result += decoded;
        result += Mid(unsigned(close) + 1);
        result.ConvertToWide();
        *this = result;
    }
}
