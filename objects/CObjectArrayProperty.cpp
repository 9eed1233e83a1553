/*
 * Describes a growable array inside an object through three separate fields: a count, a capacity
 * and a pointer to elements stored by value. Each slot up to the capacity is a constructed object,
 * so inserting and removing copy values between slots, and slots past the count wait to be used
 * again. Text reading, copying and single appends go through Resize, while binary reading swaps
 * the whole storage through Replace. Both can run out of memory without a return value, so callers
 * compare the count afterwards before they touch a new element. Text blocks have two readers, a
 * plain one that stops at the first bad element and a recovering one that drops it and goes on.
 */
#include "objects/CObjectArrayProperty.h"

#include <algorithm>
#include <cstring>

#include "foundation/CFile.h"
#include "foundation/ReadNumber.h"
#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/ObjectFileReads.h"
#include "objects/ObjectPointerSink.h"
#include "objects/ObjectReadRecovery.h"
#include "objects/DataErrorPolicy.h"
#include "objects/PropertyPlace.h"
#include "objects/ArrayResizePlan.h"

CObjectArrayProperty::CObjectArrayProperty(const char* name, TypedMember<uint32_t> count,
                                           TypedMember<uint32_t> capacity, PropertyMember storage,
                                           const char* memberName, CClassInfo* elementClass, uint32_t editorFlags)
    : CPropertyDescriptor(name, nullptr, count, editorFlags), m_capacityOffset(capacity.offset),
      m_storageOffset(storage.offset), m_elementClass(elementClass)
{
    // The three fields may stand in any order and need not touch, so the span runs from the lowest
    // offset to the highest end. With 4-byte fields at 16 and 20 and an 8-byte pointer at 24, it
    // starts at 16 and is 16 bytes long.
    const uint32_t start = std::min({count.offset, capacity.offset, storage.offset});
    const uint32_t end =
        std::max({count.offset + count.size, capacity.offset + capacity.size, storage.offset + storage.size});
    SetSpan(start, end - start);
    if (memberName)
        SetMemberName(memberName);
}

CPropertyDescriptor* CObjectArrayProperty::Clone() const
{
    // Copies the description alone: offsets, element class and element name. No array elements are
    // involved, and both descriptors point to the same class info.
    return new CObjectArrayProperty(*this);
}

CObject* CObjectArrayProperty::GetElement(const void* base, uint32_t index) const
{
    // The class finds the slot, because indexing a CObject pointer would step by the size of
    // CObject and not by that of the element class. Nothing checks the index here; Resize relies
    // on this to reach slots past the current count.
    return m_elementClass->GetArrayElement(Storage(base), index);
}

void CObjectArrayProperty::Replace(void* base, uint32_t n)
{
    // The old elements go first, so they are lost even when the new array can't be made. Count and
    // capacity are then both 0 beside a null pointer, which keeps the three fields in agreement.
    m_elementClass->DeleteArray(Storage(base));
    Storage(base) = n ? m_elementClass->CreateArray(n, 0, 0xFFFFFFFFu) : nullptr;
    if (!Storage(base))
        n = 0; // memory exhausted: an empty array
    Value<uint32_t>(base) = n;
    MemberValue<uint32_t>(base, m_capacityOffset) = n;
}

void CObjectArrayProperty::Resize(void* base, uint32_t n, uint32_t position)
{
    const uint32_t old = GetCount(base);
    const uint32_t cap = GetCapacity(base);
    if (n == old)
        return;
    // The position passed in may be -1 for the end, so from here on only the plan's position is
    // used.
    const ArrayResizePlan plan = ArrayResize_Plan(old, n, position);
    position = plan.position;
    // Doubling keeps repeated appends cheap: growing one by one from nothing gives capacities 2, 6
    // and 14 at counts 1, 3 and 7. The product is taken in 64 bits so that it can't wrap before it
    // is limited. A count that fits keeps the capacity, also when shrinking.
    const uint32_t newCap = n > cap ? uint32_t(std::min<uint64_t>(uint64_t(n) * 2, 0x7FFFFFFFu)) : cap;

    if (newCap != cap)
    {
        CObject* array = m_elementClass->CreateArray(newCap, 0, 0xFFFFFFFFu);
        if (!array)
            return; // memory exhausted: the array stays as it was
        auto element = [&](uint32_t i) { return m_elementClass->GetArrayElement(array, i); };
        // Here i walks the old array and j the new one, and j jumps over the gap once. With 3
        // elements and 2 added at position 1, old 0, 1 and 2 land in 0, 3 and 4. When appending, j
        // never reaches the position and nothing is skipped.
        for (uint32_t i = 0, j = 0; i < old; ++i, ++j)
        {
            if (j == position)
                j += plan.added;
            element(j)->CopyFrom(GetElement(base, i));
        }
        // The old storage is deleted only now, as the loop above still copied from it.
        m_elementClass->DeleteArray(Storage(base));
        Storage(base) = array;
    }
    else if (plan.growing)
    {
        // Runs from the end down so that no element is overwritten before it is copied. Growing
        // from 3 to 5 at position 1 copies 2 to 4, then 1 to 3.
        for (uint32_t k = n; k-- > position + plan.added;)
            GetElement(base, k)->CopyFrom(GetElement(base, k - plan.added));
    }
    else
    {
        // Closing a gap needs the opposite direction. Going from 5 to 3 at position 1 copies 3 to
        // 1, then 4 to 2; slots 3 and 4 stay constructed with their old values.
        for (uint32_t k = position; k < n; ++k)
            GetElement(base, k)->CopyFrom(GetElement(base, k + plan.removed));
    }
    // Slots opened within the old capacity still hold values of shifted or removed elements, so
    // they are reset before they count as new.
    for (uint32_t k = position; k < position + plan.added; ++k)
        GetElement(base, k)->ResetToDefaults();
    Value<uint32_t>(base) = n;
    MemberValue<uint32_t>(base, m_capacityOffset) = newCap;
}

void CObjectArrayProperty::CreateElementEditors(CPropertyWindow* window, void* base, CPropertyDescriptor* owner)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
        for (uint32_t p = 0; p < m_elementClass->GetPropertyCount(); ++p)
        {
            CPropertyDescriptor* property = m_elementClass->GetProperty(p);
            // Properties without editor flags get no row; FinishEditors applies the same test, so
            // both treat the same set of properties.
            if (property->GetEditorFlags() == 0)
                continue;
            // The scope must stay open through CreateEditor, since it names the array and the
            // element the property belongs to.
            PropertyPlaceScope element(PropertyPlace::Step::kObjectArrayElement, this, i);
            DString label;
            label.Format("%s %d", property->GetName(), int(i + 1));
            property->CreateEditor(window, GetElement(base, i), owner, label.CStr());
        }
}

void CObjectArrayProperty::FinishEditors(CPropertyWindow* window, void* base)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
    {
        CObject* element = GetElement(base, i);
        element->AddCustomEditorControls(window);
        for (uint32_t p = 0; p < m_elementClass->GetPropertyCount(); ++p)
            if (m_elementClass->GetProperty(p)->GetEditorFlags() != 0)
                m_elementClass->GetProperty(p)->FinishEditors(window, element);
    }
}

void CObjectArrayProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // The cast is unchecked: the source descriptor must be an object array too.
    const auto* from = static_cast<const CObjectArrayProperty*>(source);
    // Emptying first makes the next call treat every slot as new, so no old element is copied to
    // larger storage only to be overwritten. If that growth fails the count stays 0, the loop does
    // nothing and the array ends up empty.
    Resize(base, 0);
    Resize(base, from->GetCount(sourceBase));
    for (uint32_t i = 0; i < GetCount(base); ++i)
        GetElement(base, i)->CopyFrom(from->GetElement(sourceBase, i));
}

bool CObjectArrayProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    const auto* that = static_cast<const CObjectArrayProperty*>(other);
    const uint32_t n = GetCount(base);
    // The counts must match before the loop, which uses one index for both arrays. Capacity plays
    // no part in equality.
    if (n != that->GetCount(otherBase))
        return false;
    for (uint32_t i = 0; i < n; ++i)
        if (!GetElement(base, i)->IsEqual(that->GetElement(otherBase, i)))
            return false;
    return true;
}

void CObjectArrayProperty::InitValue(void* base)
{
    // Overwrites the pointer without deleting anything, so this is for fresh memory or for storage
    // just deleted, as in DestroyValue. On a filled array it would lose the elements.
    Storage(base) = nullptr;
    Value<uint32_t>(base) = 0;
    MemberValue<uint32_t>(base, m_capacityOffset) = 0;
}

void CObjectArrayProperty::DestroyValue(void* base)
{
    // Unlike a Resize to 0, this gives up the storage as well, so the capacity returns to 0. The
    // fields are left as a valid empty array that can be filled again.
    m_elementClass->DeleteArray(Storage(base));
    InitValue(base);
}

void CObjectArrayProperty::PropagateOnLoaded(void* base, bool withContext)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
    {
        if (withContext)
        {
            // Each element gets a sink of its own, which ends before the next element is told.
            LoadingObjectPointerSink context;
            GetElement(base, i)->OnLoaded(&context);
        }
        else
            GetElement(base, i)->OnLoaded(nullptr);
    }
}

DString CObjectArrayProperty::ToText(const void* base) const
{
    DString text;
    // Only the count is given as text; FromText without a file takes the same form back.
    text.Format("%d", int(GetCount(base)));
    return text;
}

void CObjectArrayProperty::FromText(void* base, const DString& text, CFile* file)
{
    if (!file)
    {
        // Read whole: an empty text empties the array, any other that is no
        // count leaves it.
        uint32_t count = 0;
        if (text.IsEmpty() || ReadWholeAs<uint32_t>(TextToRead(text), 0, 1 << 16, &count))
            Resize(base, count);
        return;
    }
    Resize(base, 0);
    // This must be decided before the "{" is read, because the recovering reader takes the opening
    // brace itself.
    if (ObjectReadRecovery_Active())
    {
        ReadBlockRecovering(base, file);
        return;
    }
    DString line;
    file->ReadLine(line); // the "{"
    // The count only says how many elements follow: each is made as it comes
    // (the array grows by doubling), so a count the block does not back
    // makes nothing, and the elements it lacks are reported.
    uint32_t declared = 0;
    uint32_t countEnd = 0;
    while (file->ReadLine(line))
    {
        line.TrimLeft();
        // A blank line ends the block here just as the brace does, while the recovering reader
        // skips blank lines.
        if (line.IsEmpty() || line.CStr()[0] == '}')
            break;
        const char* key = nullptr;
        if (line.CompareTextNoCaseN("Array Count=", 12) == 0)
            key = "Array Count";
        else if (line.CompareTextNoCaseN("Item Count=", 11) == 0)
            key = "Item Count";
        if (key)
        {
            // Read whole, as every value is; each element takes more than a
            // byte of the file, so a larger count is damage too. Either is
            // said, and the elements listed still read.
            const DString text(line.CStr() + std::strlen(key) + 1);
            uint32_t value = 0;
            if (!ReadWholeAs<uint32_t>(TextToRead(text), 0, ObjectFile_BytesLeft(file), &value))
            {
                ObjectFile_ReportUnparsedValue(file, DString(key), text);
                continue;
            }
            // A count after elements starts the array again, as it always did.
            Resize(base, 0);
            declared = value;
            // Remembers the place right after the count line, so that a later report of missing
            // elements can refer to it.
            countEnd = file->Tell();
            continue;
        }
        // The element still has its block to read.
        const uint32_t target = GetCount(base);
        Resize(base, target + 1);
        // A failed growth leaves the count at target, and this is tested before the element is
        // touched. Either failure ends the read at once, without the report on missing elements
        // below.
        if (target >= GetCount(base) || !ObjectFile_LoadObjectBlock(*GetElement(base, target), file))
            return;
    }
    if (GetCount(base) < declared)
        ObjectFile_ReportMissingItems(file, countEnd, GetNameString(), declared, GetCount(base));
}

namespace
{
// Accepts both spellings whatever the array's own form is. The key handed back gives the start of
// the value: "Item Count" has 10 characters, so the number begins at 11, after the "=".
bool IsCountLine(const DString& line, const char** key)
{
    *key = nullptr;
    if (line.CompareTextNoCaseN("Array Count=", 12) == 0)
        *key = "Array Count";
    else if (line.CompareTextNoCaseN("Item Count=", 11) == 0)
        *key = "Item Count";
    return *key != nullptr;
}
} // namespace

// FromText's block read by a recovering reader (ObjectReadRecovery.h): a
// count that does not read is only noted, an item that does not read is
// dropped alone and the read goes on after its closing brace, a line of the
// level around ends the block whose "}" was lost.
void CObjectArrayProperty::ReadBlockRecovering(void* base, CFile* file)
{
    ObjectReadLevel level(m_elementName);
    ObjectReadRecovery_ReadOpeningBrace(file);
    uint32_t declared = 0;
    DString line;
    // The start of each line is kept, also after a continue, so that a line belonging to the level
    // around can be handed back whole.
    for (uint32_t lineStart = file->Tell(); file->ReadNonEmptyLine(line); lineStart = file->Tell())
    {
        line.TrimLeft();
        if (line.IsEmpty())
            continue;
        if (line.CStr()[0] == '}')
            break;
        const char* key = nullptr;
        const int equals = line.FindChar(u'=');
        if (IsCountLine(line, &key))
        {
            const DString text(line.CStr() + std::strlen(key) + 1);
            uint32_t value = 0;
            if (ReadWholeAs<uint32_t>(TextToRead(text), 0, ObjectFile_BytesLeft(file), &value))
            {
                // Unlike in FromText, a count met after items leaves them in place; the last count
                // that reads is the one compared at the end.
                declared = value;
                continue;
            }
            DString what;
            what.Format("the count \"%s\" does not read; the items that follow are read.",
                        ObjectFile_QuotePiece(line).CStr());
            ObjectReadRecovery_Note(what.CStr());
            continue;
        }
        const DString name = equals < 0 ? DString() : line.MidN(0, unsigned(equals));
        // An array with an element name also takes "Array Item" lines, so blocks of either form
        // can be recovered.
        if (equals < 0 || (name.CompareTextNoCase(m_elementName.IsEmpty() ? "Array Item" : m_elementName.CStr()) != 0 &&
                           name.CompareTextNoCase("Array Item") != 0))
        {
            if (equals >= 0 && ObjectReadRecovery_BelongsOutside(name))
            {
                // Puts the line back for the reader of the level around, which would otherwise
                // lose that property.
                file->Seek(lineStart);
                ObjectReadRecovery_Note("the \"}\" closing it is missing; it ends before \"" +
                                        std::string(ObjectFile_QuotePiece(name).CStr()) + "\".");
                break;
            }
            DString what;
            what.Format("\"%s\" is no item line; dropped, with its block if it had one.",
                        ObjectFile_QuotePiece(line).CStr());
            ObjectReadRecovery_Note(what.CStr());
            // Without this, the lines inside the unknown block would be taken for items of this
            // array.
            ObjectFile_SkipBlock(file);
            continue;
        }
        level.NextItem();
        const DString type = line.Mid(unsigned(equals + 1));
        // A wrong class name is only noted. The element is made from the array's own class in any
        // case, and its block is read into that.
        if (!ObjectReadRecovery_NamesClassOf(type, m_elementClass))
        {
            DString what;
            what.Format("the class \"%s\" is no \"%s\"; read as one.", ObjectFile_QuotePiece(type).CStr(),
                        m_elementClass->GetName());
            ObjectReadRecovery_Note(what.CStr());
        }
        const uint32_t target = GetCount(base);
        Resize(base, target + 1);
        if (target >= GetCount(base))
            return;
        const uint32_t blockStart = file->Tell();
        std::string report;
        {
            // Holds data errors back while this one item loads. An item counts as read only if the
            // load succeeds and no error was caught, so a load that returns true can still be
            // dropped.
            ScopedDataErrorsFailRead contained{ScopedDataErrorsFailRead::ContainErrors{}};
            if (ObjectFile_LoadObjectBlock(*GetElement(base, target), file) && !contained.Failed())
                continue;
            report = contained.Failed() ? ObjectReadRecovery_ReportWords(contained.FirstReport())
                                        : std::string("its block does not read");
        }
        // The item alone is lost: the read goes on after its closing brace.
        Resize(base, target);
        // The failed load may have stopped anywhere, so the skip starts again from the beginning
        // of the item's block.
        file->Seek(blockStart);
        ObjectFile_SkipBlock(file);
        ObjectReadRecovery_Note("it does not read and was dropped (" + report + ").");
    }
    // Dropped items count as missing: with 5 announced and one dropped, the note says that 4 were
    // read.
    if (GetCount(base) < declared)
    {
        DString what;
        what.Format("its count announces %u items, but %u were read.", unsigned(declared), unsigned(GetCount(base)));
        ObjectReadRecovery_Note(what.CStr());
    }
}

bool CObjectArrayProperty::AppendFromFile(void* base, CFile* file)
{
    const uint32_t n = GetCount(base) + 1;
    Resize(base, n);
    return GetCount(base) == n && ObjectFile_LoadObjectBlock(*GetElement(base, n - 1), file);
}

void CObjectArrayProperty::ReadValue(void* base, const DString& name, const DString& text, CFile* file,
                                     uint32_t linePosition)
{
    // An empty name, the current name and the old name, if there is one, all mean the array itself
    // and not one of its elements.
    const bool ownName = name.IsEmpty() || name.CompareTextNoCase(GetName()) == 0 ||
                         (GetOldName().IsNotEmpty() && name.CompareNoCase(GetOldName()) == 0);
    // Recovering, a header whose value is no class of the items still opens
    // the array's block.
    if (file && ownName && text.CompareTextNoCase("Array") != 0 && ObjectReadRecovery_Active() &&
        !ObjectReadRecovery_NamesClassOf(text, m_elementClass) && ObjectReadRecovery_BlockFollows(file))
    {
        DString what;
        what.Format("its header's value \"%s\" is not \"Array\"; its block is read as the array.",
                    ObjectFile_QuotePiece(text).CStr());
        ObjectReadRecovery_Note(what.CStr());
        FromText(base, DString("Array"), file);
        return;
    }
    // With an element name set, a line is the array's header only if it has the array's name and
    // the value "Array". Any other line read from a file is one element, whose block follows.
    if (file && m_elementName.IsNotEmpty() && (!ownName || text.CompareTextNoCase("Array") != 0))
    {
        AppendFromFile(base, file);
        return;
    }
    CPropertyDescriptor::ReadValue(base, name, text, file, linePosition);
}

bool CObjectArrayProperty::ShouldSave(const void* base) const
{
    // Without an element name the array is written even when empty, as "Array Count=0".
    if (m_elementName.IsEmpty())
        return true;
    return GetCount(base) != 0 || GetSaveWhenDefault();
}

bool CObjectArrayProperty::ClaimsName(const char* name) const
{
    // An array without an element name claims nothing, not even an empty name.
    return m_elementName.IsNotEmpty() && m_elementName.CompareTextNoCase(name) == 0;
}

void CObjectArrayProperty::WriteValueLine(const void* base, CFile* file)
{
    file->WriteLine("Array");
    file->WriteLine("{");
    file->BeginBlock();
    const uint32_t n = GetCount(base);
    // Stays empty for a named array of 0 or 1 elements, and then no count line is written.
    DString line;
    if (m_elementName.IsEmpty())
        line.Format("Array Count=%u", unsigned(n));
    else if (n >= 2)
        line.Format("Item Count=%u", unsigned(n));
    if (line.IsNotEmpty())
        file->WriteLine(line);
    DString itemName = m_elementName.IsEmpty() ? DString("Array Item") : m_elementName;
    itemName += "=";
    for (uint32_t i = 0; i < n; ++i)
    {
        // Written without a line end, because the element's own header starts with its class name,
        // which completes this line.
        file->WriteText(itemName.CStr());
        GetElement(base, i)->WriteAscii(file, true);
    }
    file->EndBlock();
    file->WriteLine("}");
}

void CObjectArrayProperty::WriteBinary(const void* base, CFile* file)
{
    file->WriteU32(GetCount(base));
    for (uint32_t i = 0; i < GetCount(base); ++i)
        GetElement(base, i)->WriteBinary(file);
}

bool CObjectArrayProperty::ReadBinary(void* base, CFile* file)
{
    uint32_t n = 0;
    // The count is checked against the bytes left before anything is allocated, so a damaged one
    // can't ask for a huge array.
    if (!ObjectFile_ReadU32(file, n) || n > ObjectFile_BytesLeft(file))
    {
        Replace(base, 0);
        return false;
    }
    // Old elements are of no use here, so the storage is replaced instead of resized, and the
    // capacity becomes exactly n. A count of 0 leaves a null pointer and still succeeds.
    Replace(base, n);
    if (GetCount(base) != n)
        return false;
    // A failing element ends the read but the array keeps all n elements, the later ones as they
    // were created.
    for (uint32_t i = 0; i < n; ++i)
        if (!GetElement(base, i)->ReadBinary(file))
            return false;
    return true;
}

void CObjectArrayProperty::RecurseContained(void* base)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
        GetElement(base, i)->RecurseContained();
}

void CObjectArrayProperty::AcceptVisitor(void* base, ObjectVisitor* visitor)
{
    for (uint32_t i = 0; i < GetCount(base); ++i)
        GetElement(base, i)->AcceptVisitor(visitor);
}
