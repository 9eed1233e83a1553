/*
 * Implements properties that hold an index into a named list but are saved by item name. Reading
 * looks the name up in the list, and writing turns the index back into a name. When the index is
 * not an item of the list, an optional kept-name member supplies the text, so FromText, CopyValue
 * and ValuesEqual handle the index and that name as a pair.
 */
#include "objects/CListItemProperty.h"

#include "foundation/CFile.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/MessageStream.h"
#include "objects/ObjectFileReads.h"
#include "objects/ObjectVisitor.h"
#include "objects/VirtualArrayBase.h"

namespace
{
constexpr uint32_t kNoIndex = VirtualArrayBase::kNoIndex;

// Takes the place of a file name in reports about default items, which come from the code and not
// from a file.
const char* ProgramDefaultName()
{
    return "The Program EXE (C++ Source Code's default value)";
}
} // namespace

// The default item's pointer is stored without copying the text, so the string must outlive the
// property and its clones.
CListItemPropertyBase::CListItemPropertyBase(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags,
                                             const char* defaultItem, PropertySetter<uint32_t> setter, bool allowNone)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_defaultItem(defaultItem),
      m_allowNone(allowNone ? 1 : 0), m_setter(setter)
{}

DString CListItemPropertyBase::RefuseItem(void* base, uint32_t index) const
{
    // The base is cast straight to CObject, so with a check set it must be the address of the
    // object itself. With no check, the empty result allows every item.
    return m_check ? m_check(static_cast<CObject*>(base), index) : DString();
}

void CListItemPropertyBase::Store(void* base, uint32_t index)
{
    if (m_setter)
        m_setter(base, index);
    else
        Value<uint32_t>(base) = index;
}

DString CListItemPropertyBase::GetKeptName(const void* base) const
{
    VirtualArrayBase* list = GetList();
    // The kept name counts only while the index is outside the list; kNoIndex is such an index,
    // and a null list is treated the same way.
    if (!KeepsNames() || (list && Value<uint32_t>(base) < list->GetCount()))
        return DString();
    return MemberValue<DString>(base, m_keptNameOffset);
}

void CListItemPropertyBase::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    Store(base, MemberValue<uint32_t>(sourceBase, source->GetMemberOffset()));
    // A copy of an object read with a piece missing still names it.
    auto* other = dynamic_cast<const CListItemPropertyBase*>(source);
    // The name is overwritten even when the source has none, or the target's old name could show
    // up again for an index outside the list.
    if (KeepsNames())
        MemberValue<DString>(base, m_keptNameOffset) = other ? other->GetKeptName(sourceBase) : DString();
}

bool CListItemPropertyBase::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    if (Value<uint32_t>(base) != MemberValue<uint32_t>(otherBase, other->GetMemberOffset()))
        return false;
    // Two references to missing items can both hold kNoIndex, so their kept names must match as
    // well before they count as equal.
    auto* typed = dynamic_cast<const CListItemPropertyBase*>(other);
    return GetKeptName(base).Compare(typed ? typed->GetKeptName(otherBase) : DString()) == 0;
}

uint32_t CListItemPropertyBase::DefaultIndex() const
{
    if (!m_defaultItem)
        return 0;
    // Must stay alive during the search below, so that a report about a missing default names the
    // program as its source.
    ScopedObjectFileName program(ProgramDefaultName());
    return GetList()->FindOrReportMissing(m_defaultItem, kNoIndex);
}

void CListItemPropertyBase::SetToDefault(void* base)
{
    if (!m_defaultItem)
    {
        // Item 0 is set directly, while a named default goes through FromText and therefore
        // through the setter.
        Value<uint32_t>(base) = 0;
        return;
    }
    ScopedObjectFileName program(ProgramDefaultName());
    FromText(base, DString(m_defaultItem), nullptr);
}

bool CListItemPropertyBase::IsDefault(const void* base) const
{
    return Value<uint32_t>(base) == DefaultIndex();
}

bool CListItemPropertyBase::ShouldSave(const void* base) const
{
    // Uses a plain Find rather than DefaultIndex, whose search can report a missing default;
    // asking whether to save should not raise that report.
    const uint32_t defaultIndex = m_defaultItem ? GetList()->Find(m_defaultItem, kNoIndex) : 0;
    return Value<uint32_t>(base) == defaultIndex ? GetSaveWhenDefault() : true;
}

DString CListItemPropertyBase::ToText(const void* base) const
{
    VirtualArrayBase* list = GetList();
    const uint32_t index = Value<uint32_t>(base);
    // An index past the end, such as kNoIndex, gives the kept name, or an empty text when there is
    // none.
    if (!list || index >= list->GetCount())
        return GetKeptName(base);
    return DString(list->GetItemName(index));
}

void CListItemPropertyBase::FromText(void* base, const DString& text, CFile*)
{
    // Blank text keeps this 0 and chooses the first item without a search.
    uint32_t index = 0;
    if (!text.IsBlank())
    {
        VirtualArrayBase* list = GetList();
        // The property's name is made only for a report: a set of a thousand
        // round names would otherwise build a thousand names to say nothing.
        const uint32_t element = CurrentObjectFileName_TakeElementNumber();
        index = list->Find(text.CStr(), kNoIndex);
        if (index == kNoIndex)
        {
            // Puts back the element number taken before the search, so that it is in place again
            // when the property name is built for a report.
            CurrentObjectFileName_PutElementNumber(element);
            ScopedObjectPropertyName naming(GetName());
            // With fall-back on, the unknown name itself is not reported; only a default that is
            // missing too can be. A null or empty default means item 0.
            if (m_fallBack)
                index = (m_defaultItem && *m_defaultItem) ? list->FindOrReportMissing(m_defaultItem, kNoIndex) : 0;
            else
                index = list->FindOrReportMissing(text.CStr(), kNoIndex);
        }
    }
    // A setter runs before the kept name is updated below, so it still sees the old name.
    Store(base, index);
    if (KeepsNames())
        MemberValue<DString>(base, m_keptNameOffset) = index == kNoIndex ? text : DString();
}

void CListItemPropertyBase::WriteBinary(const void* base, CFile* file)
{
    // ToText gives the kept name when no item is chosen, so that name is written back rather than
    // lost.
    file->WriteCString(ToText(base).CStr());
}

bool CListItemPropertyBase::ReadBinary(void* base, CFile* file)
{
    char name[256];
    if (!ObjectFile_ReadCString(file, name, sizeof name))
        return false;
    VirtualArrayBase* list = GetList();
    uint32_t index;
    {
        ScopedObjectPropertyName naming(GetName());
        // A blank name gets no special treatment here: it is searched for like any other, where
        // FromText would choose item 0.
        index = list->Find(name, kNoIndex);
    }
    // A missing item fails the read (the text form then reports it by
    // name), unless the property falls back to its default.
    if (index == kNoIndex)
    {
        if (!m_fallBack)
            return false;
        index = (m_defaultItem && *m_defaultItem) ? list->Find(m_defaultItem, kNoIndex) : 0;
        if (index == kNoIndex)
            return false;
    }
    // Reached only with an index in hand, so a failed read leaves the member as it was. The setter
    // is not called.
    Value<uint32_t>(base) = index;
    return true;
}

void CListItemPropertyBase::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    // Only the index and its list are handed to the stream; a kept name does not travel.
    stream.WriteItemRef(Value<uint32_t>(base), GetList());
}

void CListItemPropertyBase::ReadFromStream(void* base, MessageStream& stream)
{
    Value<uint32_t>(base) = stream.ReadItemRef(GetList());
}

void CListItemPropertyBase::RecurseContained(void* base)
{
    const uint32_t index = Value<uint32_t>(base);
    VirtualArrayBase* list = GetList();
    // Indexes outside the list, kNoIndex among them, mark nothing.
    if (list && index < list->GetCount())
        list->MarkItemUsed(index);
}

void CListItemPropertyBase::AcceptVisitor(void* base, ObjectVisitor* visitor)
{
    // The index is passed on unchecked, so a visitor must be ready for kNoIndex.
    visitor->VisitItemReference(Value<uint32_t>(base), this);
}

// --- CListItemProperty ------------------------------------------------------------------------

CListItemProperty::CListItemProperty(const char* name, TypedMember<uint32_t> member, VirtualArrayBase* list,
                                     uint32_t editorFlags, const char* defaultItem, PropertySetter<uint32_t> setter,
                                     bool allowNone)
    : CListItemPropertyBase(name, member, editorFlags, defaultItem, setter, allowNone), m_list(list)
{}

CPropertyDescriptor* CListItemProperty::Clone() const
{
    return new CListItemProperty(*this);
}
