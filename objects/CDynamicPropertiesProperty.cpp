/*
 * Handles an object's whole store of dynamic values as the value of one property. The member is a
 * pointer that stays null until a store is needed. Reading text or binary frees the old store,
 * makes a new one and fills it through the object: each name is looked up in the object's dynamic
 * property list, GetOrCreateDynamicValue supplies the value's block, and the descriptor found
 * reads into it. Writing and the recursive calls walk the store and hand each block to its own
 * descriptor.
 */
#include "objects/CDynamicPropertiesProperty.h"

#include "objects/CObject.h"
#include "objects/DynamicPropertyStore.h"
#include "foundation/CFile.h"
#include "foundation/ReadNumber.h"
#include "objects/ObjectFileReads.h"
#include "objects/ObjectFileStream.h"
#include "objects/MessageStream.h"
#include "objects/OwnedObjectList.h"

namespace
{
CObject* ObjectAt(void* base)
{
    // The cast is unchecked, so base must have been made from a CObject pointer and not from some
    // other part of the object.
    return static_cast<CObject*>(base);
}

// Longest dynamic-property name in the binary form, terminator included.
constexpr uint32_t kBinaryNameCapacity = 100;
} // namespace

CDynamicPropertiesProperty::CDynamicPropertiesProperty(const char* name, TypedMember<DynamicPropertyStore*> member,
                                                       uint32_t editorFlags)
    : CPropertyDescriptor(name, nullptr, member, editorFlags)
{}

CPropertyDescriptor* CDynamicPropertiesProperty::Clone() const
{
    return new CDynamicPropertiesProperty(*this);
}

void CDynamicPropertiesProperty::FreeStore(void* base)
{
    // Deleting null is harmless, and the pointer is reset at once, so calling this twice in a row
    // does no damage.
    delete Store(base);
    Value<DynamicPropertyStore*>(base) = nullptr;
}

void CDynamicPropertiesProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // Copying a value onto itself has to stop here, because FreeStore would delete the source
    // before it is read.
    if (base == sourceBase)
        return;
    FreeStore(base);
    // The offset comes from the source's descriptor, since the member may lie elsewhere in the
    // source.
    const DynamicPropertyStore* from = MemberValue<DynamicPropertyStore*>(sourceBase, source->GetMemberOffset());
    if (!from)
        return;
    if (DynamicPropertyStore* store = new DynamicPropertyStore)
    {
        Value<DynamicPropertyStore*>(base) = store;
        store->CopyFrom(*from);
    }
}

bool CDynamicPropertiesProperty::ValuesEqual(const void* base, const void* otherBase,
                                             const CPropertyDescriptor* other) const
{
    const DynamicPropertyStore* a = Store(base);
    const DynamicPropertyStore* b = MemberValue<DynamicPropertyStore*>(otherBase, other->GetMemberOffset());
    // Unless both stores exist, the values are equal only if both pointers are null.
    if (!a || !b)
        return a == b;
    return a->IsEqual(*b);
}

void CDynamicPropertiesProperty::InitValue(void* base)
{
    // Nothing is freed here, so the memory must not hold a store yet; on a live value the old
    // store would leak. SetToDefault is the call that frees first.
    Value<DynamicPropertyStore*>(base) = nullptr;
}

void CDynamicPropertiesProperty::DestroyValue(void* base)
{
    FreeStore(base);
}

void CDynamicPropertiesProperty::SetToDefault(void* base)
{
    FreeStore(base);
}

void CDynamicPropertiesProperty::PropagateOnLoaded(void* base, bool withContext)
{
    if (const DynamicPropertyStore* store = Store(base))
        for (uint32_t i = 0; i < store->GetCount(); ++i)
            store->GetDescriptor(i)->PropagateOnLoaded(store->GetValue(i), withContext);
}

DString CDynamicPropertiesProperty::ToText(const void* base) const
{
    DString text;
    const DynamicPropertyStore* store = Store(base);
    if (store && store->GetCount())
        text.Format("%d", int(store->GetCount()));
    return text;
}

void CDynamicPropertiesProperty::FromText(void* base, const DString& text, CFile* file)
{
    // The old values go before the text is looked at, so an empty, zero or damaged count leaves
    // the object without a store.
    FreeStore(base);
    // The count only says whether a block follows; read whole, as every
    // number is: a damaged one is said, and its block skipped.
    uint32_t count = 0;
    if (text.IsNotEmpty() && !ReadWholeAs<uint32_t>(TextToRead(text), 0, UINT32_MAX, &count))
    {
        if (file)
        {
            ObjectFile_ReportUnparsedValue(file, GetNameString(), text);
            // Skipping the block lets the caller go on with the line after it instead of taking
            // the block's lines for its own.
            ObjectFile_SkipBlock(file);
        }
        return;
    }
    if (count == 0)
        return;
    Value<DynamicPropertyStore*>(base) = new DynamicPropertyStore;
    CObject* object = ObjectAt(base);
    DString line;
    if (!file || !file->ReadLine(line)) // the "{"
        return;
    // The loop runs to the closing brace or the end of the file and does not use the count: a
    // count of 2 followed by three lines still reads three.
    while (file->ReadLine(line))
    {
        line.TrimLeft();
        if (line.IsEmpty())
            continue;
        // Any line starting with a brace like this ends the loop, so a descriptor whose value has
        // a nested block must consume that block itself.
        if (line.GetAt(0) == u'}')
            break;
        const int equals = line.FindChar(u'=');
        if (equals < 0)
            continue;
        // For "Speed=12" the sign is at 5, so the name is the first 5 characters and the value
        // starts at 6. Only the left side of the line was trimmed; a space before the sign stays
        // in the name.
        const DString name = line.MidN(0, unsigned(equals));
        const DString value = line.Mid(unsigned(equals + 1));
        const DString narrowName = name.ToTextForm();
        if (CPropertyDescriptor* descriptor = object->GetDynamicPropertyList().FindByName(narrowName.CStr()))
        {
            if (void* block = object->GetOrCreateDynamicValue(descriptor))
                descriptor->ReadCheckedText(block, name, value, file);
        }
        else
        {
            // A name the class does not list is offered to the object's own reader, which also
            // gets the file in case more lines belong to the value.
            object->ReadCustomProperties(name, value, file);
        }
    }
}

bool CDynamicPropertiesProperty::ShouldSave(const void* base) const
{
    return !IsDefault(base);
}

bool CDynamicPropertiesProperty::IsDefault(const void* base) const
{
    const DynamicPropertyStore* store = Store(base);
    return !store || store->GetCount() == 0;
}

void CDynamicPropertiesProperty::WriteValueLine(const void* base, CFile* file)
{
    const DString count = ToText(base);
    if (count.IsEmpty())
    {
        file->WriteStringLine(DString("0"));
        return;
    }
    file->WriteStringLine(count);
    file->WriteLine("{");
    file->BeginBlock();
    const bool tracks = ObjectFile_TracksIds(file);
    // The store can't be null here, because ToText returned a count.
    const DynamicPropertyStore* store = Store(base);
    for (uint32_t i = 0; i < store->GetCount(); ++i)
    {
        CPropertyDescriptor* descriptor = store->GetDescriptor(i);
        const void* block = store->GetValue(i);
        // Skipped values are still in the count written above: three values with one skipped give
        // "3" and two lines. FromText allows this, as it only tells zero from non-zero.
        if (!descriptor->IsWrittenInText(block, tracks))
            continue;
        descriptor->WriteName(block, file);
        descriptor->WriteValueLine(block, file);
    }
    file->EndBlock();
    file->WriteLine("}");
}

void CDynamicPropertiesProperty::WriteBinary(const void* base, CFile* file)
{
    const DynamicPropertyStore* store = Store(base);
    const uint32_t count = store ? store->GetCount() : 0;
    file->WriteU32(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // The name goes first because ReadBinary needs it to find the descriptor that can read the
        // value. No value is skipped here, so the count is exact, as the reader relies on it.
        file->WriteCString(store->GetDescriptor(i)->GetName());
        store->GetDescriptor(i)->WriteBinary(store->GetValue(i), file);
    }
}

bool CDynamicPropertiesProperty::ReadBinary(void* base, CFile* file)
{
    FreeStore(base);
    uint32_t count = 0;
    if (!ObjectFile_ReadU32(file, count))
        return false;
    if (count == 0)
        return true;
    // Every value needs at least its name's length word.
    if (uint64_t(count) * 4 > ObjectFile_BytesLeft(file))
        return false;
    // A failure from here on returns false but keeps the store with the values read so far; it
    // stays attached to the object and is freed with it or by the next read.
    Value<DynamicPropertyStore*>(base) = new DynamicPropertyStore;
    CObject* object = ObjectAt(base);
    for (uint32_t i = 0; i < count; ++i)
    {
        char name[kBinaryNameCapacity];
        if (!ObjectFile_ReadCString(file, name, kBinaryNameCapacity))
            return false;
        CPropertyDescriptor* descriptor = object->GetDynamicPropertyList().FindByName(name);
        // An unknown name ends the whole read: no value length is stored, so there is no way to
        // step over its bytes.
        if (!descriptor)
            return false;
        void* block = object->GetOrCreateDynamicValue(descriptor);
        if (!block || !descriptor->ReadBinary(block, file))
            return false;
    }
    return true;
}

void CDynamicPropertiesProperty::WriteToStream(const void* base, MessageStream& stream, const void*)
{
    stream.WriteBool(Store(base) != nullptr);
}

void CDynamicPropertiesProperty::ReadFromStream(void* base, MessageStream& stream)
{
    // A store that already exists is kept with its values when the flag is true; only a missing
    // one is created, empty.
    if (!stream.ReadBool())
        FreeStore(base);
    else if (!Store(base))
        Value<DynamicPropertyStore*>(base) = new DynamicPropertyStore;
}

void CDynamicPropertiesProperty::RecurseContained(void* base)
{
    // Each descriptor gets its value's block as base, not the object, because dynamic values live
    // outside the object's members.
    if (const DynamicPropertyStore* store = Store(base))
        for (uint32_t i = 0; i < store->GetCount(); ++i)
            store->GetDescriptor(i)->RecurseContained(store->GetValue(i));
}

void CDynamicPropertiesProperty::AcceptVisitor(void* base, ObjectVisitor* visitor)
{
    if (const DynamicPropertyStore* store = Store(base))
        for (uint32_t i = 0; i < store->GetCount(); ++i)
            store->GetDescriptor(i)->AcceptVisitor(store->GetValue(i), visitor);
}
