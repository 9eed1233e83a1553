/*
 * Implements a string as one pointer to a reference-counted buffer that holds either 8-bit
 * characters or UTF-16 units. Copies share the buffer, and a change either makes sure that the
 * buffer is unshared and large enough or builds a new one and adopts it. The length is not stored:
 * it is measured up to the first zero unit, so capacity and length are separate things. Comparison
 * and search go through templates that accept both widths on either side. New text is copied
 * before the old buffer is released, because the source may lie inside it.
 */
#include "foundation/DString.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/Memory.h"
#include "foundation/Str.h"
#include "foundation/TextUnits.h"
#include "foundation/WideStr.h"

namespace
{
// The shared empty buffer lives in static storage with a permanent count of
// one, so it exists before any static constructor runs and is never freed.
struct EmptyBuffer
{
    DStringData header;
    char16_t terminator;
};
// The text of a buffer begins right behind its header, so padding before the terminator would make
// the empty text read the wrong bytes.
static_assert(offsetof(EmptyBuffer, terminator) == sizeof(DStringData));
// Strings that hold this buffer count on top of the permanent one. The count is therefore at least
// 2 while in use, and the checks for an unshared buffer keep writers out of it.
constinit EmptyBuffer g_empty{{1, 0, 0, {0, 0, 0}}, 0};

DStringData* EmptyData()
{
    return &g_empty.header;
}

// A new buffer of exactly this capacity, count 1, terminated at the capacity.
DStringData* NewData(unsigned capacity, bool wide)
{
    // The block has one byte more than this. Capacity 3 gives 3 + 1 bytes when narrow, and 7 + 1
    // when wide, which is three units and a two-byte terminator. Working in 64 bits keeps the
    // doubling from wrapping before the limit check.
    const uint64_t byteLength = wide ? 2ull * capacity + 1 : capacity;
    if (byteLength > UINT32_MAX - sizeof(DStringData) - 1)
        std::abort(); // no string of 4 GB
    void* mem = Memory_Alloc(sizeof(DStringData) + size_t(byteLength) + 1);
    if (!mem)
        std::abort(); // out of memory: no caller could go on
    DStringData* d = new (mem) DStringData{1, uint32_t(byteLength), uint8_t(wide), {0, 0, 0}};
    // Just the slot at the capacity is set here; the units before it are uninitialised until the
    // caller fills them.
    if (wide)
        d->WideChars()[capacity] = 0;
    else
        d->Chars()[capacity] = 0;
    return d;
}

// Gives up one reference and frees the block with the last one, so the pointer must not be used
// afterwards unless another reference is held.
void ReleaseData(DStringData* d)
{
    if (--d->refCount == 0)
        Memory_Free(d, d->GetBlockSize());
}

// Scans the text on each call, so methods measure once and pass the result on. A zero unit inside
// the text ends it.
unsigned Measure(const DStringData* d)
{
    return unsigned(d->wide ? WideStr_Length(d->WideChars()) : std::strlen(d->Chars()));
}

// Plain char may be signed; as unsigned units, the byte 0xE9 widens to 0x00E9 and not to 0xFFE9,
// and compares equal to that UTF-16 unit.
const unsigned char* NarrowUnits(const char* s)
{
    return reinterpret_cast<const unsigned char*>(s);
}

// Calls f with the characters as unsigned units of their own width.
template <class F>
decltype(auto) WithUnits(const DStringData* d, F&& f)
{
    if (d->wide)
        return f(d->WideChars());
    return f(NarrowUnits(d->Chars()));
}

// Copies count units of src (either width) into dst (either width).
template <class Dst, class Src>
void CopyUnits(Dst* dst, const Src* src, unsigned count)
{
    // Equal widths copy as raw memory. Otherwise units are cast one by one: widening keeps the
    // value, while narrowing would keep just the low byte, so appending makes the target wide
    // first when the source is wide.
    if constexpr (sizeof(Dst) == sizeof(Src))
        std::memcpy(dst, src, count * sizeof(Dst));
    else
        for (unsigned i = 0; i < count; ++i)
            dst[i] = Dst(src[i]);
}

// Writes count units of src (either width) at index at of d, in d's width,
// and the terminator after them.
template <class Src>
void PutUnits(DStringData* d, unsigned at, const Src* src, unsigned count)
{
    // The buffer must be unshared and have a capacity of at least at + count; nothing is checked
    // here.
    if (d->wide)
    {
        CopyUnits(d->WideChars() + at, src, count);
        d->WideChars()[at + count] = 0;
    }
    else
    {
        CopyUnits(d->Chars() + at, src, count);
        d->Chars()[at + count] = 0;
    }
}

enum class Fold
{
    None,
    Lower,
    Upper
};

// Folding touches ASCII letters alone, so accented letters differ by case even in the comparisons
// that ignore it.
unsigned FoldUnit(unsigned c, Fold fold)
{
    switch (fold)
    {
    case Fold::Lower: return Str_AsciiToLower(c);
    case Fold::Upper: return Str_AsciiToUpper(c);
    default: return c;
    }
}

// Index of the first match of sought (length m) in text (length n) at or
// after start, or -1.
template <class A, class B>
int FindUnits(const A* text, unsigned n, const B* sought, unsigned m, unsigned start, Fold fold)
{
    // A start at or past the end finds nothing, not even an empty text. With a valid start an
    // empty text matches at once, at start itself.
    if (start >= n)
        return -1;
    // With n = 5 and m = 2 the last position tried is 3, so text[i + k] stays inside the text.
    for (unsigned i = start; i + m <= n; ++i)
    {
        unsigned k = 0;
        while (k < m && FoldUnit(text[i + k], fold) == FoldUnit(sought[k], fold))
            ++k;
        if (k == m)
            return int(i);
    }
    return -1;
}

// The other side of a comparison or search: a DString buffer or a C string.
struct Text
{
    const DStringData* data;
    const char* narrow;
};

template <class F>
decltype(auto) WithText(const Text& t, F&& f)
{
    if (t.data)
        return WithUnits(t.data, f);
    // A null C string is treated as empty text.
    return f(NarrowUnits(t.narrow ? t.narrow : ""));
}

bool TextIsEmpty(const Text& t)
{
    return WithText(t, [](const auto* u) { return u[0] == 0; });
}

int CompareWith(const DStringData* a, const Text& b, unsigned count, Fold fold, bool emptyRule)
{
    // An empty side is settled before the count is looked at: it sorts before non-empty text and
    // equals another empty one. So an empty string against "a" gives -1 even with count 0.
    if (emptyRule)
    {
        const bool ea = WithUnits(a, [](const auto* u) { return u[0] == 0; });
        const bool eb = TextIsEmpty(b);
        if (ea || eb)
            return ea == eb ? 0 : (ea ? -1 : 1);
    }
    return WithUnits(a, [&](const auto* ua) {
        return WithText(b, [&](const auto* ub) {
            return TextUnits_Compare(ua, ub, count, [fold](unsigned c) { return FoldUnit(c, fold); });
        });
    });
}

int FindWith(const DStringData* a, const Text& sought, unsigned start, Fold fold)
{
    // Both lengths are measured up front, so the search itself does not depend on terminators.
    const unsigned n = Measure(a);
    return WithUnits(a, [&](const auto* ua) {
        return WithText(sought, [&](const auto* ub) {
            unsigned m = 0;
            while (ub[m])
                ++m;
            return FindUnits(ua, n, ub, m, start, fold);
        });
    });
}
} // namespace

// --- construction, destruction, clearing ------------------------------------

DString::DString()
{
    InitEmpty();
}

// Shares the other string's buffer; no text is copied until one of the two is changed.
DString::DString(const DString& other) : m_data(other.m_data)
{
    ++m_data->refCount;
}

DString::DString(DString&& other) noexcept : m_data(other.m_data)
{
    // The source gets the shared empty buffer, so it stays a usable string and its destructor has
    // a reference to release.
    other.InitEmpty();
}

DString::DString(const char* text)
{
    if (!text)
    {
        InitEmpty();
        return;
    }
    const unsigned n = unsigned(std::strlen(text));
    // NewData has already placed the terminator at n, so the copy leaves it out. An empty text
    // gets a buffer of its own here, not the shared one.
    m_data = NewData(n, false);
    std::memcpy(m_data->Chars(), text, n);
}

DString::DString(const char16_t* text)
{
    if (!text)
    {
        InitEmpty();
        return;
    }
    const unsigned n = unsigned(WideStr_Length(text));
    m_data = NewData(n, true);
    CopyUnits(m_data->WideChars(), text, n);
}

DString::DString(char16_t ch, unsigned count)
{
    InitEmpty();
    AppendRepeated(ch, count);
}

DString::~DString()
{
    if (m_data)
        ReleaseData(m_data);
    m_data = nullptr;
}

void DString::InitEmpty()
{
    m_data = EmptyData();
    ++m_data->refCount;
}

// Leaves m_data pointing at the buffer it gave up, so a new buffer must be set before the string
// is used or destroyed.
void DString::Release()
{
    ReleaseData(m_data);
}

void DString::ShareFrom(DStringData* data)
{
    ++data->refCount; // first, in case data is ours
    ReleaseData(m_data);
    m_data = data;
}

// Takes over the reference that NewData created, without raising the count. Text that is still
// needed from the old buffer must be copied before this call.
void DString::Adopt(DStringData* data)
{
    ReleaseData(m_data);
    m_data = data;
}

// Tells whether an address lies within our block. Comparing as integers avoids ordering pointers
// to unrelated objects.
bool DString::Owns(const void* p) const
{
    const auto at = reinterpret_cast<uintptr_t>(p);
    const auto begin = reinterpret_cast<uintptr_t>(m_data);
    return at >= begin && at < begin + m_data->GetBlockSize();
}

void DString::Clear()
{
    if (!m_data || m_data == EmptyData())
        return;
    ShareFrom(EmptyData());
}

// Unlike Clear, this also gives a string without a buffer the empty one.
void DString::Empty()
{
    if (m_data)
        ReleaseData(m_data);
    InitEmpty();
}

void DString::ClearKeepBuffer()
{
    // Other holders still read a shared buffer, so it is left to them, and its capacity is lost to
    // this string. An unshared one keeps its capacity for refilling.
    if (m_data->refCount > 1)
    {
        Clear();
        return;
    }
    if (IsWide())
        m_data->WideChars()[0] = 0;
    else
        m_data->Chars()[0] = 0;
}

// --- assignment ---------------------------------------------------------------

// AssignString passes over the same buffer, so a self-assignment is safe.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
DString& DString::operator=(const DString& other)
{
    AssignString(other);
    return *this;
}

DString& DString::operator=(DString&& other) noexcept
{
    // Exchanges the buffers, so the other string ends up with our old text and releases it in its
    // own time.
    std::swap(m_data, other.m_data);
    return *this;
}

DString& DString::operator=(const char* text)
{
    AssignText(text);
    return *this;
}

void DString::AssignString(const DString& other)
{
    if (m_data != other.m_data)
        ShareFrom(other.m_data);
}

void DString::AssignText(const char* text)
{
    AssignBytes(text, text ? unsigned(std::strlen(text)) : 0);
}

void DString::AssignBytes(const char* data, unsigned length)
{
    if (!data || length == 0)
    {
        Clear();
        return;
    }
    // The buffer is reused just when it is narrow, unshared and large enough. A wide string falls
    // through and becomes narrow.
    if (!IsWide() && m_data->refCount <= 1 && GetCapacity() >= length)
    {
        std::memmove(m_data->Chars(), data, length); // data may be our own text
        m_data->Chars()[length] = 0;
        return;
    }
    DStringData* d = NewData(length, false);
    // Copied before Adopt releases the old buffer, since data may point into it.
    std::memcpy(d->Chars(), data, length);
    Adopt(d);
}

void DString::AssignWide(const char16_t* text)
{
    if (!text)
        Clear();
    else
        AssignWideN(text, unsigned(WideStr_Length(text)));
}

void DString::AssignWideN(const char16_t* data, unsigned count)
{
    if (!data)
    {
        Clear();
        return;
    }
    // A new wide buffer is made even if the present one would do. The text is copied before Adopt,
    // so data may be part of our own string.
    DStringData* d = NewData(count, true);
    WideStr_CopyN(d->WideChars(), data, count);
    Adopt(d);
}

void DString::AssignLeft(const DString& source, unsigned count)
{
    *this = source.MidN(0, count);
}

// --- copy on write and direct buffer access ---------------------------------

void DString::PrepareWrite(unsigned capacity)
{
    // Tests first, so that a buffer fit for writing costs no length scan.
    if (m_data->refCount <= 1 && GetCapacity() >= capacity)
        return;
    PrepareWriteMeasured(capacity, GetLength());
}

// Makes the buffer unshared with at least this capacity, keeping its width and text. The caller
// passes the length it has already measured. Text beyond the new capacity is cut: length 10 with
// capacity 4 keeps the first 4 units.
void DString::PrepareWriteMeasured(unsigned capacity, unsigned length)
{
    if (m_data->refCount <= 1 && GetCapacity() >= capacity)
        return;
    DStringData* d = NewData(capacity, IsWide());
    const unsigned n = std::min(length, capacity);
    WithUnits(m_data, [&](const auto* src) { PutUnits(d, 0, src, n); });
    Adopt(d);
}

void DString::Reserve(unsigned capacity)
{
    // A shared buffer that is large enough stays shared; the copy is put off until something is
    // written.
    if (GetCapacity() < capacity)
        PrepareWrite(capacity);
}

char* DString::GetBuffer(unsigned capacity)
{
    // Asks for no less than the present capacity, so detaching from a shared buffer does not cut
    // its text. The width is not converted: the caller must know that the string is narrow. After
    // writing, ReleaseBuffer sets the end of the text.
    PrepareWrite(std::max(capacity, GetCapacity()));
    return m_data->Chars();
}

char16_t* DString::GetWideBuffer(unsigned capacity)
{
    PrepareWrite(std::max(capacity, GetCapacity()));
    return m_data->WideChars();
}

void DString::ReleaseBuffer(int newLength)
{
    PrepareWrite(GetCapacity());
    // A negative length means that the caller wrote its own terminator, which is then looked for.
    // The result is held to the capacity, so the terminator stays inside the block.
    unsigned n = newLength < 0 ? GetLength() : unsigned(newLength);
    n = std::min(n, GetCapacity());
    if (IsWide())
        m_data->WideChars()[n] = 0;
    else
        m_data->Chars()[n] = 0;
}

char* DString::GetBufferSetLength(unsigned capacity)
{
    capacity = std::max(capacity, GetCapacity());
    // An unshared buffer that is large enough comes back with its old text still in it. Otherwise
    // a zeroed one replaces it and the old text is dropped.
    if (m_data->refCount <= 1 && GetCapacity() >= capacity)
        return m_data->Chars();
    DStringData* d = NewData(capacity, IsWide());
    // The caller fills the buffer; until then it reads as empty text.
    std::memset(d->Chars(), 0, d->byteLength);
    Adopt(d);
    return m_data->Chars();
}

unsigned DString::GetSpareCapacity() const
{
    return GetCapacity() - GetLength();
}

// --- appending, inserting, deleting -------------------------------------------

void DString::AppendBytes(const char* data, unsigned length)
{
    if (length == 0)
        return;
    // Empty text takes the assignment path, which may reuse the buffer and turns an empty wide
    // string narrow.
    if (IsEmpty())
    {
        AssignBytes(data, length);
        return;
    }
    // Appending part of our own text: keep the old buffer alive while copying.
    DStringData* keep = Owns(data) ? m_data : nullptr;
    // The extra count also makes the buffer look shared, so the next step moves to a new one and
    // the source bytes stay unchanged.
    if (keep)
        ++keep->refCount;
    const unsigned n = GetLength();
    // Appending 2 bytes to "abc" asks for capacity 5; the bytes go to index 3 and the terminator
    // to 5. In a wide string PutUnits widens them.
    PrepareWriteMeasured(n + length, n);
    PutUnits(m_data, n, NarrowUnits(data), length);
    if (keep)
        ReleaseData(keep);
}

void DString::AppendText(const char* text)
{
    if (text)
        AppendBytes(text, unsigned(std::strlen(text)));
}

DString& DString::operator+=(const char* text)
{
    AppendText(text);
    return *this;
}

DString& DString::operator+=(char ch)
{
    AppendBytes(&ch, 1);
    return *this;
}

DString& DString::operator+=(const DString& other)
{
    AppendString(other);
    return *this;
}

void DString::AppendStringN(const DString& other, unsigned count)
{
    // Holding the count to the other string's length keeps the copy from reading past its text.
    count = std::min(count, other.GetLength());
    if (count == 0)
        return;
    if (IsEmpty())
    {
        *this = other.MidN(0, count);
        return;
    }
    // Widening our text first keeps characters above 255 in the other string from losing their
    // high byte.
    if (other.IsWide())
        ConvertToWide();
    const unsigned n = GetLength();
    // A distinct holder of our buffer keeps it alive (count 2); when other is
    // this string, it reads the new buffer below our old text.
    PrepareWriteMeasured(n + count, n);
    WithUnits(other.m_data, [&](const auto* src) { PutUnits(m_data, n, src, count); });
}

void DString::AppendString(const DString& other)
{
    AppendStringN(other, other.GetLength());
}

void DString::AppendRepeated(char16_t ch, unsigned count)
{
    if (count == 0)
        return;
    // A character above 255 has no 8-bit form, so the whole string goes wide before it is measured
    // and extended.
    if (ch > 255)
        ConvertToWide();
    const unsigned n = GetLength();
    PrepareWriteMeasured(n + count, n);
    if (IsWide())
    {
        std::fill_n(m_data->WideChars() + n, count, ch);
        m_data->WideChars()[n + count] = 0;
    }
    else
    {
        std::memset(m_data->Chars() + n, ch, count);
        m_data->Chars()[n + count] = 0;
    }
}

void DString::InsertChar(unsigned position, char16_t ch)
{
    // A position past the end appends. The result is put together from pieces: 'x' at 1 in "abc"
    // gives "a", "x" and "bc".
    position = std::min(position, GetLength());
    DString result = MidN(0, position);
    result.AppendRepeated(ch, 1);
    result += Mid(position);
    *this = result;
}

void DString::Delete(unsigned position, unsigned count)
{
    const unsigned n = GetLength();
    if (count == 0 || position >= n)
        return;
    DString result = MidN(0, position);
    // Comparing with n - position avoids adding a huge count to the position, which could wrap.
    // Deleting 2 at 1 from "abcdef" joins "a" and Mid(3), giving "adef".
    result += Mid(count >= n - position ? n : position + count);
    *this = result;
}

void DString::ReplaceRange(unsigned position, unsigned count, const DString& replacement)
{
    const unsigned n = GetLength();
    position = std::min(position, n);
    // Building a separate string leaves our text intact until the end, so the replacement may be
    // this string itself. A position past the end appends it.
    DString result = MidN(0, position);
    result += replacement;
    result += Mid(count >= n - position ? n : position + count);
    *this = result;
}

void DString::SetAt(unsigned index, char16_t ch)
{
    if (ch > 255)
        ConvertToWide();
    // With capacity 3, index 2 is written in place, while index 3 asks for capacity 4 so that a
    // terminator still follows. Writing 0 cuts the text at that index.
    const unsigned capacity = GetCapacity();
    // The terminator slot at the capacity is never overwritten: grow instead.
    PrepareWrite(index < capacity ? capacity : index + 1);
    if (IsWide())
        m_data->WideChars()[index] = ch;
    else
        m_data->Chars()[index] = char(ch);
}

// --- access and measurement ---------------------------------------------------

unsigned DString::GetLength() const
{
    return Measure(m_data);
}

unsigned DString::GetByteLength() const
{
    return GetLength() * (IsWide() ? 2 : 1);
}

unsigned DString::GetByteSize() const
{
    // Counts the terminator too: "abc" takes 4 bytes when narrow and 8 when wide.
    return (GetLength() + 1) * (IsWide() ? 2 : 1);
}

bool DString::IsEmpty() const
{
    return IsWide() ? WStr()[0] == 0 : CStr()[0] == 0;
}

char16_t DString::GetAt(unsigned index) const
{
    // The limit is the capacity, not the length, which saves a scan. The terminator can be read,
    // but an index beyond it may give leftover units; GetAtChecked tests against the length
    // instead.
    if (index > GetCapacity())
        return 0;
    return IsWide() ? WStr()[index] : char16_t((unsigned char)CStr()[index]);
}

char16_t DString::GetAtChecked(unsigned index) const
{
    return index < GetLength() ? GetAt(index) : 0;
}

char16_t DString::GetAtSigned(unsigned index) const
{
    if (IsWide())
        return GetAt(index);
    // Extends the sign of an 8-bit character: 0xE9 comes back as 0xFFE9, where GetAt gives 0x00E9.
    return char16_t(int16_t(static_cast<signed char>(GetAt(index))));
}

uint8_t DString::GetByte(unsigned index) const
{
    // Indexes raw bytes in either width. An index equal to byteLength is allowed, because the
    // block has one byte more than that.
    return index > m_data->byteLength ? 0 : uint8_t(CStr()[index]);
}

// --- width conversion ---------------------------------------------------------

void DString::ConvertToWide()
{
    if (IsWide())
        return;
    const unsigned n = GetLength();
    DStringData* d = NewData(n, true);
    // Copies n + 1 units, so the terminator is widened along with the text.
    CopyUnits(d->WideChars(), NarrowUnits(CStr()), n + 1);
    Adopt(d);
}

void DString::ConvertToNarrow()
{
    if (!IsWide())
        return;
    const unsigned n = GetLength();
    DStringData* d = NewData(n, false);
    const char16_t* src = WStr();
    // Characters above 255 are lost and become '*'; FitsInNarrow tells beforehand whether that
    // would happen. The loop runs to n inclusive and so carries the terminator over.
    for (unsigned i = 0; i <= n; ++i)
        d->Chars()[i] = src[i] > 255 ? '*' : char(src[i]);
    Adopt(d);
}

bool DString::FitsInNarrow() const
{
    if (!IsWide())
        return true;
    for (const char16_t* p = WStr(); *p; ++p)
        if (*p > 255)
            return false;
    return true;
}

// --- substrings -----------------------------------------------------------------

DString DString::Mid(unsigned start) const
{
    const unsigned n = GetLength();
    // The whole string comes back as a shared copy. A start past the end passes count 0, since n -
    // start would wrap, and MidN returns an empty string.
    return start == 0 ? *this : MidN(start, start < n ? n - start : 0);
}

DString DString::MidN(unsigned start, unsigned count) const
{
    const unsigned n = GetLength();
    // Asking for the whole text shares the buffer, which keeps calls such as AssignLeft with a
    // large count cheap.
    if (start == 0 && count >= n)
        return *this;
    if (start >= n)
        return DString();
    // The start is known to be below n by now, so the subtraction cannot wrap: start 4 and count 9
    // in a text of 6 give count 2.
    count = std::min(count, n - start);
    if (count == 0)
        return DString();
    DString result;
    DStringData* d = NewData(count, IsWide());
    WithUnits(m_data, [&](const auto* src) { PutUnits(d, 0, src + start, count); });
    result.Adopt(d);
    return result;
}

DString DString::Right(unsigned count) const
{
    const unsigned n = GetLength();
    // The last 2 of "abcdef" are MidN(4, 2), "ef"; a count that covers the text shares the buffer.
    return count >= n ? *this : MidN(n - count, count);
}

// --- comparison -----------------------------------------------------------------

int DString::Compare(const DString& other) const
{
    // UINT_MAX stands for no limit, leaving the terminators to end the comparison.
    return CompareWith(m_data, {other.m_data, nullptr}, UINT_MAX, Fold::None, true);
}

int DString::CompareText(const char* text) const
{
    return CompareWith(m_data, {nullptr, text}, UINT_MAX, Fold::None, true);
}

int DString::CompareN(const DString& other, unsigned count) const
{
    return CompareWith(m_data, {other.m_data, nullptr}, count, Fold::None, true);
}

int DString::CompareTextN(const char* text, unsigned count) const
{
    return CompareWith(m_data, {nullptr, text}, count, Fold::None, true);
}

// Two 8-bit texts fold to lower case, any UTF-16 side to upper case: the
// order of '_' against letters depends on it.
int DString::CompareNoCase(const DString& other) const
{
    // '_' (0x5F) lies between 'Z' (0x5A) and 'a' (0x61): folded to lower case, "_" sorts before
    // "a", and folded to upper case, after it.
    const Fold fold = IsWide() || other.IsWide() ? Fold::Upper : Fold::Lower;
    return CompareWith(m_data, {other.m_data, nullptr}, UINT_MAX, fold, true);
}

int DString::CompareTextNoCase(const char* text) const
{
    return CompareWith(m_data, {nullptr, text}, UINT_MAX, IsWide() ? Fold::Upper : Fold::Lower, true);
}

int DString::CompareNoCaseN(const DString& other, unsigned count) const
{
    // The zero count is answered first, because the rule for empty text would otherwise report a
    // difference. This form folds to upper case whatever the widths, so its order around '_' can
    // differ from CompareNoCase.
    return count == 0 ? 0 : CompareWith(m_data, {other.m_data, nullptr}, count, Fold::Upper, true);
}

int DString::CompareTextNoCaseN(const char* text, unsigned count) const
{
    return count == 0 ? 0 : CompareWith(m_data, {nullptr, text}, count, Fold::Upper, true);
}

// --- search ---------------------------------------------------------------------

int DString::FindChar(char16_t ch, unsigned start, bool forward) const
{
    const unsigned n = GetLength();
    // Applies backwards too: a search from the end must start at the length minus 1, as the length
    // itself finds nothing.
    if (start >= n)
        return -1;
    if (forward)
    {
        for (unsigned i = start; i < n; ++i)
            if (GetAt(i) == ch)
                return int(i);
    }
    else
    {
        // Tests start first and index 0 last; decrementing inside the condition lets the unsigned
        // counter stop after 0.
        for (unsigned i = start + 1; i-- > 0;)
            if (GetAt(i) == ch)
                return int(i);
    }
    return -1;
}

int DString::FindText(const char* text, unsigned start) const
{
    return FindWith(m_data, {nullptr, text}, start, Fold::None);
}

int DString::FindString(const DString& text, unsigned start) const
{
    return FindWith(m_data, {text.m_data, nullptr}, start, Fold::None);
}

int DString::FindTextNoCase(const char* text, unsigned start) const
{
    // Folds to upper case for both widths; for plain matching the direction makes no difference,
    // unlike for ordering.
    return FindWith(m_data, {nullptr, text}, start, Fold::Upper);
}

int DString::FindStringNoCase(const DString& text, unsigned start) const
{
    return FindWith(m_data, {text.m_data, nullptr}, start, Fold::Upper);
}

unsigned DString::CountLines(unsigned start) const
{
    const unsigned n = GetLength();
    // Counts from one, so empty text is one line and a final newline opens another: "a\nb\n" gives
    // 3.
    unsigned lines = 1;
    for (unsigned i = start; i < n; ++i)
        if (GetAt(i) == '\n')
            ++lines;
    return lines;
}
