/*
 * Describes an array that an object holds as count, storage and optional capacity members, and
 * resizes, copies, compares, saves and loads it through one element descriptor. Methods find the
 * members by offset from the object's base address, so the descriptor itself holds no array data.
 * Length changes go through SetCount, except that InitValue and DestroyValue leave an empty array
 * directly. A failed allocation leaves the count as it was, so code that needs the new length
 * reads the count again. Each reader depends on the exact order in which its writer puts out
 * counts, flags and elements.
 */
#include "objects/CArrayProperty.h"

#include <algorithm>
#include <cstring>

#include "foundation/CFile.h"
#include "foundation/Memory.h"
#include "foundation/ProfileSection.h"
#include "foundation/ReadNumber.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/MessageStream.h"
#include "objects/ObjectFileReads.h"
#include "objects/ObjectReadRecovery.h"
#include "objects/PropertyPlace.h"
#include "objects/ArrayResizePlan.h"

namespace
{
ProfileSection s_setCountSection("ArrayProperty_SetCount", 1, 0.0f);
ProfileSection s_reallocSection("ArrayProperty_SetCount_Realloc", 0, 0.0f);

uint32_t SpanStart(uint32_t a, uint32_t b)
{
    return std::min(a, b);
}

// A count line's value, read whole as every number is; false for anything
// else ("4A", "-1", "").
bool ParseCount(const DString& text, uint32_t* count)
{
    return ReadWholeAs<uint32_t>(TextToRead(text), 0, UINT32_MAX, count);
}
} // namespace

// The count is handed to the base class as the described member, and the descriptor takes
// ownership of the element, which must not be null. The span is widened to cover all three members
// in whatever order the object declares them: a 4-byte count at 8, a 4-byte capacity at 12 and an
// 8-byte pointer at 16 give a start of 8 and a length of 16.
CArrayProperty::CArrayProperty(const char* name, TypedMember<uint32_t> count, TypedMember<uint32_t> capacity,
                               PropertyMember storage, const char* memberName, bool poolStorage,
                               CPropertyDescriptor* element, uint32_t editorFlags)
    : CPropertyDescriptor(name, nullptr, count, editorFlags), m_capacityOffset(capacity.offset),
      m_capacitySize(capacity.size), m_storageOffset(storage.offset), m_storageSize(storage.size), m_element(element),
      m_elementSize(element->GetMemberSize()), m_poolStorage(poolStorage ? 1 : 0)
{
    const uint32_t start = SpanStart(SpanStart(count.offset, capacity.offset), storage.offset);
    const uint32_t end =
        std::max({count.offset + count.size, capacity.offset + capacity.size, storage.offset + storage.size});
    SetSpan(start, end - start);
    if (memberName)
        SetMemberName(memberName);
}

// For arrays without a capacity member. A capacity size of 0 marks this case throughout the class:
// the count then also serves as the capacity, and the storage comes from the element's own array
// allocation, not from the pool.
CArrayProperty::CArrayProperty(const char* name, TypedMember<uint32_t> count, PropertyMember storage,
                               CPropertyDescriptor* element, uint32_t editorFlags)
    : CPropertyDescriptor(name, nullptr, count, editorFlags), m_capacityOffset(0), m_capacitySize(0),
      m_storageOffset(storage.offset), m_storageSize(storage.size), m_element(element),
      m_elementSize(element->GetMemberSize()), m_poolStorage(0)
{}

// The element is cloned because each descriptor deletes its own in the destructor.
CArrayProperty::CArrayProperty(const CArrayProperty& other)
    : CPropertyDescriptor(other), m_capacityOffset(other.m_capacityOffset), m_capacitySize(other.m_capacitySize),
      m_storageOffset(other.m_storageOffset), m_storageSize(other.m_storageSize), m_element(other.m_element->Clone()),
      m_elementSize(other.m_elementSize), m_poolStorage(other.m_poolStorage)
{}

CArrayProperty::~CArrayProperty()
{
    delete m_element;
}

CPropertyDescriptor* CArrayProperty::Clone() const
{
    return new CArrayProperty(*this);
}

// Without a capacity member the block holds exactly the counted elements, so this must be read
// before the count is changed.
uint32_t CArrayProperty::GetCapacity(const void* base) const
{
    return m_capacitySize ? MemberValue<uint32_t>(base, m_capacityOffset) : GetCount(base);
}

// The index is not checked against the count. It is widened before the multiplication so that a
// large array's byte offset does not wrap at 32 bits.
void* CArrayProperty::GetElement(void* base, uint32_t index) const
{
    return Storage(base) + size_t(index) * m_elementSize;
}

const void* CArrayProperty::GetElement(const void* base, uint32_t index) const
{
    return Storage(base) + size_t(index) * m_elementSize;
}

// Null means either a capacity of 0 or a failed allocation; SetCount tells the two apart by the
// capacity it asked for. Pool storage is plain memory with no elements made in it, so a slot has
// to go through InitValue before it is used.
char* CArrayProperty::NewBlock(uint32_t capacity)
{
    if (capacity == 0)
        return nullptr;
    if (m_poolStorage)
        return static_cast<char*>(Memory_Alloc(size_t(capacity) * m_elementSize));
    return static_cast<char*>(m_element->NewValueArray(capacity, 0, 0xFFFFFFFFu));
}

// The capacity must be the one the block was allocated with, since the pool is told the size on
// release. Elements still in use must have been destroyed or moved out beforehand: neither branch
// releases what they hold.
void CArrayProperty::FreeBlock(char* block, uint32_t capacity)
{
    if (!block)
        return;
    if (m_poolStorage)
        Memory_Free(block, size_t(capacity) * m_elementSize);
    else
    {
        // The element arrays release what their elements hold; the moved-out
        // slots are made empty first so nothing is released twice.
        for (uint32_t i = 0; i < capacity; ++i)
            m_element->InitValue(block + size_t(i) * m_elementSize);
        m_element->FreeValueArray(block, capacity);
    }
}

// Inserts or removes elements at the position so that the array holds n of them, and reallocates
// only when the capacity has to change. Elements are moved as raw bytes, so an element type must
// not depend on its own address. With exact set, the capacity becomes n without spare room. If no
// block can be had, nothing changes and the caller learns of it only from the count.
void CArrayProperty::SetCount(void* base, uint32_t n, uint32_t position, bool exact)
{
    ProfileScope timing(s_setCountSection);
    uint32_t& count = Value<uint32_t>(base);
    const uint32_t old = count;
    const uint32_t cap = GetCapacity(base);
    if (n == old)
        return;
    const ArrayResizePlan plan = ArrayResize_Plan(old, n, position);
    position = plan.position;

    // Held in 64 bits so that doubling a large n cannot overflow before the limit below is
    // applied.
    uint64_t wanted = cap;
    if (!m_capacitySize || exact)
        wanted = n;
    else
    {
        // Shrinks only when less than a sixteenth is used: a capacity of 1600 with n 64 drops to
        // 68. Emptying an array of capacity 20 keeps its block, while at 21 the block is freed.
        if (n < cap / 16 && cap >= 21)
            wanted = n + n / 16;
        // Doubling keeps repeated appends cheap: going from 4 to 5 elements in a full block of 4
        // gives a capacity of 10.
        if (n > cap)
            wanted = uint64_t(n) * 2;
    }
    // Keeps the block's byte size within 32 bits; with 8-byte elements the capacity stops at
    // 536870911. The maximum with 1 avoids a division by zero.
    const uint32_t newCap = uint32_t(std::min<uint64_t>(wanted, 0xFFFFFFFFu / std::max(m_elementSize, 1u)));
    const size_t size = m_elementSize;
    char* storage = Storage(base);

    if (newCap != cap)
    {
        ProfileScope reallocTiming(s_reallocSection);
        // A limit below n counts as a failure like a failed allocation, and is found before any
        // element is touched.
        char* block = newCap >= n ? NewBlock(newCap) : nullptr;
        if (newCap < n || (newCap && !block))
            return; // memory exhausted: the array stays as it was
        if (plan.growing)
        {
            // The elements before the position keep their index, and those from it on leave a gap.
            // Going from 5 to 7 at position 2 puts old elements 2 to 4 at 4 to 6 and fills 2 and
            // 3.
            if (position)
                std::memcpy(block, storage, position * size);
            if (old > position)
                std::memcpy(block + (position + plan.added) * size, storage + position * size, (old - position) * size);
            for (uint32_t i = position; i < position + plan.added; ++i)
            {
                // The slot may hold raw memory, so it is made a valid empty value before the
                // default is set.
                m_element->InitValue(block + i * size);
                m_element->SetToDefault(block + i * size);
            }
        }
        else
        {
            // The removed elements are destroyed in the old block, and only the survivors' bytes
            // are copied. The new block then owns what they hold.
            for (uint32_t i = position; i < position + plan.removed; ++i)
                m_element->DestroyValue(storage + i * size);
            if (position)
                std::memcpy(block, storage, position * size);
            if (n > position)
                std::memcpy(block + position * size, storage + (position + plan.removed) * size, (n - position) * size);
        }
        // The old block goes only after its elements have been carried over, and with the old
        // capacity, which the member still holds at this point.
        FreeBlock(storage, cap);
        Storage(base) = block;
    }
    else if (plan.growing)
    {
        // Source and target overlap within one block, hence memmove. The gap keeps the bytes of
        // elements that now live further up, so InitValue must overwrite them without releasing
        // anything.
        std::memmove(storage + (position + plan.added) * size, storage + position * size, (old - position) * size);
        for (uint32_t i = position; i < position + plan.added; ++i)
        {
            m_element->InitValue(storage + i * size);
            m_element->SetToDefault(storage + i * size);
        }
    }
    else
    {
        // Going from 5 to 3 at position 1 destroys elements 1 and 2, moves 3 and 4 down to their
        // places and empties slots 3 and 4.
        for (uint32_t i = position; i < position + plan.removed; ++i)
            m_element->DestroyValue(storage + i * size);
        std::memmove(storage + position * size, storage + (position + plan.removed) * size, (n - position) * size);
        // The vacated tail holds moved bytes: make it empty.
        for (uint32_t i = n; i < old; ++i)
            m_element->InitValue(storage + i * size);
    }
    // Count and capacity are written last, once the storage matches them.
    count = n;
    if (m_capacitySize)
        MemberValue<uint32_t>(base, m_capacityOffset) = newCap;
}

// Returns the new last element, set to its default, or null when the array could not grow. The
// pointer holds only until the next resize.
void* CArrayProperty::AppendElement(void* base)
{
    const uint32_t n = GetCount(base) + 1;
    SetCount(base, n);
    return GetCount(base) == n ? GetElement(base, n - 1) : nullptr;
}

// The source descriptor must be an array property too. Emptying first destroys the old elements,
// so the copies go into fresh defaults. The loop runs to the count actually reached, which is 0 if
// the allocation failed.
void CArrayProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    const auto* from = static_cast<const CArrayProperty*>(source);
    SetCount(base, 0);
    const uint32_t n = from->GetCount(sourceBase);
    SetCount(base, n);
    for (uint32_t i = 0; i < GetCount(base); ++i)
        m_element->CopyValue(GetElement(base, i), from->GetElement(sourceBase, i), from->m_element);
}

// Capacity does not matter here: arrays with equal counts and equal elements in the same order are
// equal.
bool CArrayProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    const auto* that = static_cast<const CArrayProperty*>(other);
    const uint32_t n = GetCount(base);
    if (n != that->GetCount(otherBase))
        return false;
    for (uint32_t i = 0; i < n; ++i)
        if (!m_element->ValuesEqual(GetElement(base, i), that->GetElement(otherBase, i), that->m_element))
            return false;
    return true;
}

// Overwrites the members without releasing anything, so it is meant for raw memory or for a value
// whose contents have been moved away or freed.
void CArrayProperty::InitValue(void* base)
{
    Value<uint32_t>(base) = 0;
    Storage(base) = nullptr;
    if (m_capacitySize)
        MemberValue<uint32_t>(base, m_capacityOffset) = 0;
}

// Elements are destroyed before their block is freed, and the members are then cleared so that a
// second call finds an empty array.
void CArrayProperty::DestroyValue(void* base)
{
    const uint32_t n = GetCount(base);
    for (uint32_t i = 0; i < n; ++i)
        m_element->DestroyValue(GetElement(base, i));
    FreeBlock(Storage(base), GetCapacity(base));
    InitValue(base);
}

// Count and element address are read anew in each round, so the loop follows an array that is
// resized during the calls.
void CArrayProperty::PropagateOnLoaded(void* base, bool withContext)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
        m_element->PropagateOnLoaded(GetElement(base, i), withContext);
}

void CArrayProperty::RecurseContained(void* base)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
        m_element->RecurseContained(GetElement(base, i));
}

void CArrayProperty::AcceptVisitor(void* base, ObjectVisitor* visitor)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
        m_element->AcceptVisitor(GetElement(base, i), visitor);
}

// Compares with the element's name, not the array's: a line outside any block that carries it can
// be taken here, and ReadValue appends its value as one element.
bool CArrayProperty::ClaimsName(const char* name) const
{
    return m_element->GetNameString().CompareTextNoCase(name) == 0;
}

// An empty array counts as the default and is written only when defaults are to be saved.
bool CArrayProperty::ShouldSave(const void* base) const
{
    return GetCount(base) != 0 ? true : GetSaveWhenDefault();
}

// --- text form --------------------------------------------------------------------------------

DString CArrayProperty::ToText(const void* base) const
{
    DString text;
    text.Format("%u", unsigned(GetCount(base)));
    return text;
}

void CArrayProperty::FromText(void* base, const DString& text, CFile* file)
{
    ReadValue(base, DString(), text, file, 0);
}

// Without a file the text is only a count. With one, the array's own name and the value "Array"
// open a block, while any other line adds a single element, so repeated lines build the array up
// one by one.
void CArrayProperty::ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition)
{
    if (!file)
    {
        // An empty text empties the array, any other that is no count leaves it.
        uint32_t n = 0;
        if (text.IsEmpty() || ReadWholeAs<uint32_t>(TextToRead(text), 0, kMaxTextCount, &n))
            SetCount(base, n);
        return;
    }
    // An empty name, as FromText passes it, stands for the array's own.
    const bool ownName = name.IsEmpty() || name.CompareTextNoCase(GetName()) == 0 ||
                         (GetOldName().IsNotEmpty() && name.CompareNoCase(GetOldName()) == 0);
    // Recovering, a header whose value is no "Array" before a block still
    // opens the array's block.
    if (ownName && text.CompareTextNoCase("Array") != 0 && ObjectReadRecovery_Active() &&
        ObjectReadRecovery_BlockFollows(file))
    {
        DString what;
        what.Format("its header's value \"%s\" is not \"Array\"; its block is read as the array.",
                    ObjectFile_QuotePiece(text).CStr());
        ObjectReadRecovery_Note(what.CStr());
        ReadBlock(base, file);
        return;
    }
    if (!ownName || text.CompareTextNoCase("Array") != 0)
    {
        if (GetCount(base) >= m_maxTextItems)
        {
            ObjectFile_RefuseTooManyItems(file, GetNameString(), m_maxTextItems);
            return;
        }
        // The text is checked before the append, so a refused value leaves no default element
        // behind.
        if (!m_element->AcceptsText(text))
            ObjectFile_ReportUnparsedValue(file, name.IsEmpty() ? GetNameString() : name, text);
        else if (void* element = AppendElement(base))
            m_element->ReadValue(element, name, text, file, linePosition);
        return;
    }
    ReadBlock(base, file);
}

// Tells the lines that belong inside the block. Recovery asks this first, so a count or element
// line is never taken for one of the array's owner.
bool CArrayProperty::IsOwnLine(const DString& key) const
{
    return key.CompareTextNoCase("Item Count") == 0 || key.CompareTextNoCase("Array Count") == 0 ||
           key.CompareNoCase(m_element->GetNameString()) == 0 ||
           (m_element->GetOldName().IsNotEmpty() && key.CompareNoCase(m_element->GetOldName()) == 0);
}

// Replaces the array with the items of a block. Slots are made ahead of the items, from the
// announced count or by growth, and the surplus is cut off at the end. Here next counts the item
// lines met and declared is the announced count, 0 if there was none.
void CArrayProperty::ReadBlock(void* base, CFile* file)
{
    SetCount(base, 0);
    DString line;
    const ObjectReadLevel level{m_element->GetNameString()};
    if (ObjectReadRecovery_Active())
        ObjectReadRecovery_ReadOpeningBrace(file);
    else
        file->ReadLine(line); // the "{"
    uint32_t next = 0;
    uint32_t declared = 0;
    uint32_t countEnd = 0;
    int depth = 0;
    uint32_t strayLines = 0;
    DString firstStray;
    uint32_t firstStrayStart = 0;
    // The start of each line is kept so that a line belonging to the owner can be given back by
    // seeking to it.
    for (uint32_t lineStart = file->Tell(); file->ReadLine(line); lineStart = file->Tell())
    {
        line.TrimLeft();
        // An empty line ends the block just as the closing brace does.
        if (line.IsEmpty())
            break;
        // Braces met here are counted, so an inner closing brace does not end the array's block.
        if (line.CompareText("{") == 0)
        {
            ++depth;
            continue;
        }
        if (line.CompareText("}") == 0)
        {
            if (depth == 0)
                break;
            --depth;
            continue;
        }
        const int equals = line.FindChar(u'=');
        if (depth == 0 && equals > 0 && !IsOwnLine(line.MidN(0, unsigned(equals))) &&
            ObjectReadRecovery_BelongsOutside(line.MidN(0, unsigned(equals))))
        {
            // Recovering: the array's "}" was lost, and this line is the next of its owner.
            file->Seek(lineStart);
            ObjectReadRecovery_Note("the \"}\" closing it is missing; it ends before \"" +
                                    std::string(ObjectFile_QuotePiece(line.MidN(0, unsigned(equals))).CStr()) + "\".");
            break;
        }
        if (equals < 0)
        {
            // Lines without "=" are counted only at the block's own level, and the first is kept
            // to be quoted in the report.
            if (depth == 0 && strayLines++ == 0)
            {
                firstStray = line;
                firstStrayStart = lineStart;
            }
            continue;
        }
        DString key, value(line.CStr() + equals + 1);
        key.AssignLeft(line, unsigned(equals));
        if (key.CompareTextNoCase("Item Count") == 0 || key.CompareTextNoCase("Array Count") == 0)
        {
            // A count larger than the rest of the file could hold is damage:
            // reported, and the items listed still read.
            uint32_t n = 0;
            const bool read = ParseCount(value, &n);
            // A count over the limit that the file could still hold is refused and ends the read.
            // One beyond the remaining bytes is treated as a damaged number instead, and reading
            // goes on.
            if (read && n > m_maxTextItems && n <= ObjectFile_BytesLeft(file))
            {
                ObjectFile_RefuseTooManyItems(file, GetNameString(), m_maxTextItems);
                return;
            }
            if (!read || n > std::min(ObjectFile_BytesLeft(file), kMaxTextCount))
                ObjectFile_ReportUnparsedValue(file, key, value);
            else
            {
                // Makes all slots in one step, so the items that follow need no further growth.
                SetCount(base, n);
                declared = n;
                countEnd = file->Tell();
            }
        }
        else if (key.CompareNoCase(m_element->GetNameString()) == 0 ||
                 (m_element->GetOldName().IsNotEmpty() && key.CompareNoCase(m_element->GetOldName()) == 0))
        {
            if (next >= m_maxTextItems)
            {
                ObjectFile_RefuseTooManyItems(file, GetNameString(), m_maxTextItems);
                return;
            }
            // Past the count the array grows by half again, not by one: an
            // array without a capacity member is reallocated at each growth.
            if (next >= GetCount(base))
                SetCount(base, uint32_t(std::min<uint64_t>(uint64_t(next) + next / 2 + 1, 0xFFFFFFFFu)));
            // False only when the growth failed; the item is then still counted but not stored.
            if (next < GetCount(base))
            {
                // Items are numbered from 1 here, while next counts from 0.
                const ScopedArrayElementNumber number(next + 1);
                m_element->ReadCheckedText(GetElement(base, next), key, value, file);
            }
            ++next;
        }
    }
    // Said when the array is otherwise whole: a damaged one's report says
    // what matters.
    if (strayLines && next >= declared)
    {
        DString within;
        within.Format("the array \"%s\"", GetNameString().ToTextForm().CStr());
        ObjectFile_ReportStrayLines(file, within.CStr(), strayLines, firstStray, firstStrayStart);
    }
    // Items the count announced that never came are damage, not empty slots.
    if (next < declared)
        ObjectFile_ReportMissingItems(file, countEnd, GetNameString(), declared, next);
    // Removes spare slots from the growth steps or from a count set too high: 5 announced and 3
    // found leaves 3.
    if (next < GetCount(base))
        SetCount(base, next);
}

// The count line is written only from two items on. ReadBlock needs none for a single item, since
// its first growth step makes exactly one slot.
void CArrayProperty::WriteValueLine(const void* base, CFile* file)
{
    file->WriteLine("Array");
    file->WriteLine("{");
    file->BeginBlock();
    const uint32_t n = GetCount(base);
    if (n >= 2)
    {
        DString line;
        line.Format("%s=%d", "Item Count", int(n));
        file->WriteLine(line);
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        m_element->WriteName(GetElement(base, i), file);
        m_element->WriteValueLine(GetElement(base, i), file);
    }
    file->EndBlock();
    file->WriteLine("}");
}

void CArrayProperty::WriteNested(const void* base, CFile* file)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
        m_element->WriteNested(GetElement(base, i), file);
}

// --- binary form and message stream ---------------------------------------------------------------

void CArrayProperty::WriteBinary(const void* base, CFile* file)
{
    file->WriteU32(GetCount(base));
    for (uint32_t i = 0; i < GetCount(base); ++i)
        m_element->WriteBinary(GetElement(base, i), file);
}

// The count may not exceed the bytes left, which stops a damaged number from causing a huge
// allocation. If an element fails, false is returned with the array at its full count, the
// elements after the failed one still at their defaults.
bool CArrayProperty::ReadBinary(void* base, CFile* file)
{
    SetCount(base, 0);
    uint32_t n = 0;
    if (!ObjectFile_ReadU32(file, n) || n > ObjectFile_BytesLeft(file))
        return false;
    SetCount(base, n, 0xFFFFFFFFu, true);
    if (GetCount(base) != n)
        return false;
    for (uint32_t i = 0; i < n; ++i)
        if (!m_element->ReadBinary(GetElement(base, i), file))
            return false;
    return true;
}

// Writes the difference from a previous state. A flag tells whether the count is unchanged, and
// the count follows only if it is not. Each element that also existed before then has a flag of
// its own and is written only if it differs. Going from 3 to 5 elements writes false, 5, three
// flagged elements and two without a flag. With no previous state no element gets a flag.
void CArrayProperty::WriteToStream(const void* base, MessageStream& stream, const void* previousBase)
{
    const uint32_t n = GetCount(base);
    const uint32_t previousCount = previousBase ? GetCount(previousBase) : 0xFFFFFFFFu;
    stream.WriteBool(n == previousCount);
    if (n != previousCount)
        stream.WriteInt32(n);
    const uint32_t comparable = previousBase ? previousCount : 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        const void* previous = i < comparable ? GetElement(previousBase, i) : nullptr;
        if (previous)
        {
            const bool same = m_element->ValuesEqual(GetElement(base, i), previous, m_element);
            stream.WriteBool(same);
            if (same)
                continue;
        }
        m_element->WriteToStream(GetElement(base, i), stream, previous);
    }
}

// The array must hold the state the writer compared with, because its old count decides which
// elements have a flag in the stream. A different count would read flags as data. Elements flagged
// as the same keep their present value.
void CArrayProperty::ReadFromStream(void* base, MessageStream& stream)
{
    const uint32_t old = GetCount(base);
    if (!stream.ReadBool())
    {
        uint32_t n = 0;
        // A count no recording could hold is garbage: leave the array alone.
        if (!stream.ReadInt32(&n) || n > MessageStream::kMaxAnnouncedCount)
            return;
        SetCount(base, n);
    }
    for (uint32_t i = 0; i < GetCount(base); ++i)
    {
        if (i < old && stream.ReadBool())
            continue;
        m_element->ReadFromStream(GetElement(base, i), stream);
    }
}

// Makes one editor per element, labelled from 1, such as "Item 1" for an element named Item.
// Elements without editor flags get none.
void CArrayProperty::CreateElementEditors(CPropertyWindow* window, void* base, CPropertyDescriptor* owner)
{
    if (m_element->GetEditorFlags() == 0)
        return;
    for (uint32_t i = 0; i < GetCount(base); ++i)
    {
        DString label;
        label.Format("%s %d", m_element->GetName(), int(i + 1));
        // The place names the element by its index from 0 and must stay in scope while its editor
        // is created.
        PropertyPlaceScope element(PropertyPlace::Step::kArrayElement, this, i);
        m_element->CreateEditor(window, GetElement(base, i), owner, label.CStr());
    }
}
