/*
 * Handles a member holding one owned object whose class can vary per instance, so each saved form
 * carries the class beside the contents. Reads settle the class first, create the object through
 * that class, store it in the owner's member and only then read its contents. Classes named in
 * input pass through CheckedClass, which yields null for an unknown, unrelated or abstract one, so
 * code after it must cope with an empty member. Replacing an object means deleting the old one
 * first, which Clear does unless a setter takes over. The two factory arguments go along with each
 * creation and clone.
 */
#include "objects/CObjectProperty.h"

#include <cstdlib>

#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "foundation/Str.h"
#include "objects/DataErrorPolicy.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "objects/CObject.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/MessageStream.h"
#include "objects/ObjectFileReads.h"
#include "objects/ObjectReadRecovery.h"
#include "objects/ObjectFileStream.h"
#include "objects/ObjectPointerSink.h"

CObjectProperty::CObjectProperty(const char* name, TypedMember<CObject*> member, CClassInfo* baseClass,
                                 uint32_t editorFlags, CClassInfo* defaultClass, PropertySetter<CObject*> setter)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_baseClass(baseClass), m_defaultClass(defaultClass),
      m_setter(setter)
{}

// No setter is passed, so SetValue and SetDynamicValue take their own path of deleting the old
// object and storing the new one. Turning off both save flags keeps the value out of the text and
// the binary form separately.
CObjectProperty* NewProgramRecordProperty(const char* name, CClassInfo* holds, CClassInfo* defaultClass)
{
    auto* property =
        new CObjectProperty(name, BlockMember<CObject*>(), holds, CPropertyDescriptor::kEditorHidden, defaultClass, {});
    property->SetSaveFlag(CPropertyDescriptor::kSaveInText, false);
    property->SetSaveFlag(CPropertyDescriptor::kSaveInBinary, false);
    return property;
}

CPropertyDescriptor* CObjectProperty::Clone() const
{
    return new CObjectProperty(*this);
}

void CObjectProperty::Clear(void* base)
{
    // Taken by reference so that the null below lands in the owner's member. With the member
    // nulled, a second Clear does nothing, and DestroyValue may follow any other call here.
    CObject*& object = Value<CObject*>(base);
    if (object)
    {
        delete object;
        object = nullptr;
    }
}

void CObjectProperty::SetValue(void* base, CObject* newObject)
{
    // With a setter the old object is not deleted here; disposing of it is left to the setter.
    // Without one, newObject must not be the object already held, since Clear deletes that before
    // the store.
    if (m_setter)
        m_setter(base, newObject);
    else
    {
        Clear(base);
        Value<CObject*>(base) = newObject;
    }
}

CObject* CObjectProperty::GetDynamicValue(CObject* object)
{
    // Null comes back both when the object has no such dynamic value and when the value exists but
    // holds no object. The pointer is read at offset 0 of the value's own storage.
    void* value = object->FindDynamicValue(this);
    return value ? MemberValue<CObject*>(value, 0) : nullptr;
}

void CObjectProperty::SetDynamicValue(CObject* object, CObject* newObject)
{
    // Creates the storage when the object has none yet, and gives up quietly if that fails. In
    // that case newObject is neither stored nor deleted, so it remains the caller's.
    void* value = object->GetOrCreateDynamicValue(this);
    if (!value)
        return;
    // The setter is handed the owning object, while the direct path works on the value's storage.
    if (m_setter)
        m_setter(object, newObject);
    else
    {
        Clear(value);
        Value<CObject*>(value) = newObject;
    }
}

void CObjectProperty::FinishEditors(CPropertyWindow* window, void* base)
{
    CObject* object = Value<CObject*>(base);
    // The contained object's editors are finished only when the type row is shown and there is an
    // object; its own properties with editor flags of 0 are passed over.
    if (!m_showTypeRow || !object)
        return;
    object->AddCustomEditorControls(window);
    CClassInfo* info = object->GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        if (info->GetProperty(i)->GetEditorFlags() != 0)
            info->GetProperty(i)->FinishEditors(window, object);
}

void CObjectProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // The old object goes before the source is read, so base and source must not be the same
    // member, or the object to copy would already be gone.
    Clear(base);
    // The source descriptor supplies the offset, because its member may lie elsewhere than this
    // one's. The clone is a separate object, so each owner deletes its own.
    const CObject* from = MemberValue<CObject*>(sourceBase, source->GetMemberOffset());
    if (from)
        Value<CObject*>(base) = from->Clone(GetFactoryArgumentA(), GetFactoryArgumentB());
}

bool CObjectProperty::ValuesEqual(const void* base, const void* otherBase, const CPropertyDescriptor* other) const
{
    const CObject* a = Value<CObject*>(base);
    const CObject* b = MemberValue<CObject*>(otherBase, other->GetMemberOffset());
    // With either side null, the two are equal only if both are null; IsEqual is reached with two
    // real objects.
    if (!a || !b)
        return a == b;
    return a->IsEqual(b);
}

void CObjectProperty::DestroyValue(void* base)
{
    Clear(base);
}

void CObjectProperty::SetToDefault(void* base)
{
    if (!m_defaultClass)
    {
        SetValue(base, nullptr);
        return;
    }
    CObject* object = m_defaultClass->CreateObject(GetFactoryArgumentA(), GetFactoryArgumentB());
    // The object is stored before its defaults are set, so a setter sees it as CreateObject left
    // it. A null from CreateObject still empties the member.
    SetValue(base, object);
    if (object)
        object->ResetToDefaults();
}

void CObjectProperty::PropagateOnLoaded(void* base, bool withContext)
{
    CObject* object = Value<CObject*>(base);
    if (!object)
        return;
    if (withContext)
    {
        // The sink is given the address of the member itself, not a copy of the pointer, together
        // with the base class.
        ObjectPointerSink sink(&Value<CObject*>(base), m_baseClass);
        object->OnLoaded(&sink);
    }
    else
        object->OnLoaded(nullptr);
}

DString CObjectProperty::ToText(const void* base) const
{
    const CObject* object = Value<CObject*>(base);
    return object ? DString(object->GetClassInfo()->GetName()) : DString();
}

bool CObjectProperty::ShouldSave(const void* base) const
{
    // An empty member is normally left out of the save; the save-when-default flag forces it in.
    return GetSaveWhenDefault() || Value<CObject*>(base) != nullptr;
}

bool CObjectProperty::IsDefault(const void* base) const
{
    // With a default class nothing counts as default, not even an object equal to a fresh one.
    // Without one, null is the default, matching what SetToDefault stores.
    return m_defaultClass ? false : Value<CObject*>(base) == nullptr;
}

bool CObjectProperty::ClaimsName(const char* name) const
{
    // The name is compared with the base class's property at index 1, so at least two must exist.
    // A base class with one property claims no name.
    return m_baseClass->GetPropertyCount() >= 2 &&
           m_baseClass->GetProperty(1)->GetNameString().CompareTextNoCase(name) == 0;
}

// --- class checks ------------------------------------------------------------------------------

CClassInfo* CObjectProperty::CheckedClass(CClassInfo* record, const char* name)
{
    // Null is tested first because the other two tests call through record. The messages below
    // follow the same order, so a class that is both unrelated and abstract is reported as
    // unrelated.
    if (record && record->IsKindOf(m_baseClass) && !record->IsAbstract())
        return record;
    // Where it was met, in a sentence: "in the file "F", Round 2 "Tall Walls"".
    DString place = ObjectFile_ReportedPlace();
    // Only a leading A to Z is lowered: "In" starts with 73, and 73 - 65 + 97 gives 105, the "i"
    // of "in". The length test keeps an empty place from being indexed.
    if (place.GetLength() > 0 && place.GetAt(0) >= u'A' && place.GetAt(0) <= u'Z')
        place.SetAt(0, char16_t(place.GetAt(0) - u'A' + u'a'));
    const DString where = place.ToTextForm();
    DString text;
    if (!record)
        text.Format("Tried to use an unknown class \"%s\" for a \"%s\" (%s) in %s.", ObjectFile_QuotePiece(name).CStr(),
                    GetName(), m_baseClass->GetName(), where.CStr());
    else if (!record->IsKindOf(m_baseClass))
        text.Format("Tried to use a %s for a %s when a %s is expected, in %s.", record->GetName(), GetName(),
                    m_baseClass->GetName(), where.CStr());
    else
        text.Format("Tried to use the abstract class \"%s\" for a \"%s\" (%s) in %s.", record->GetName(), GetName(),
                    m_baseClass->GetName(), where.CStr());
    DataErrors_Report("Invalid class type", text.CStr());
    return nullptr;
}

CClassInfo* CObjectProperty::CheckedClass(const char* name)
{
    return CheckedClass(ClassRegistry_Get().FindByName(name), name);
}

// --- text form ---------------------------------------------------------------------------------

void CObjectProperty::WriteValueLine(const void* base, CFile* file)
{
    CObject* object = Value<CObject*>(base);
    if (object)
        object->WriteAscii(file, true);
    else
        file->WriteLine("");
}

void CObjectProperty::WriteValue(const void* base, CFile* file)
{
    if (CObject* object = Value<CObject*>(base))
        object->WriteAsciiNested(file);
}

void CObjectProperty::FromText(void* base, const DString& text, CFile* file)
{
    // The empty name counts as the property's own and kNoLine rules out a contained line, so the
    // text is taken as a class name, or as no object when empty.
    ReadValue(base, DString(), text, file, kNoLine);
}

void CObjectProperty::ReadObjectBlock(void* base, CFile* file)
{
    // The member must already hold an object; ReadValue makes sure of it before calling.
    CObject* object = Value<CObject*>(base);
    object->BeforeLoad();
    // Defaults are set before reading, so whatever the block does not mention ends at its default
    // instead of keeping an earlier value.
    object->ResetToDefaults();
    {
        ScopedObjectPropertyName naming(GetName(), object);
        object->ReadAscii(file, false);
    }
    ObjectFileStream* stream = ObjectFileStream_Of(file);
    // The context is passed unless the file is an object stream that tracks references; a plain
    // file, where stream is null, gets it too.
    PropagateOnLoaded(base, !(stream && stream->TracksReferences()));
}

bool CObjectProperty::IsOwnName(const DString& name) const
{
    return name.IsEmpty() || name.CompareTextNoCase(GetName()) == 0 ||
           (GetOldName().IsNotEmpty() && name.CompareNoCase(GetOldName()) == 0);
}

void CObjectProperty::ReadContainedLines(void* base, CFile* file, uint32_t linePosition)
{
    CObject*& object = Value<CObject*>(base);
    if (!object)
    {
        object = m_baseClass->CreateObject(GetFactoryArgumentA(), GetFactoryArgumentB());
        if (!object)
            return; // an abstract base class: the lines are the owner's to drop
        // Only a newly made object is reset. Several of its lines may arrive one after another,
        // and a reset on each would wipe what the earlier ones set.
        object->ResetToDefaults();
    }
    // The caller has already consumed this line, so the file goes back to its start for the
    // contained object to read it whole.
    file->Seek(linePosition);
    ScopedObjectPropertyName naming(GetName(), object);
    object->ReadAscii(file, true);
    // A line the contained object gives straight back is no line of
    // its: dropped, or the owner would hand it over again forever.
    if (file->Tell() == linePosition)
    {
        DString dropped;
        file->ReadNonEmptyLine(dropped);
    }
}

void CObjectProperty::MakeObjectOfClass(void* base, const DString& className)
{
    CObject* object = Value<CObject*>(base);
    const DString narrow = className.ToTextForm();
    // An object already of the named class is kept, whatever the case of the letters. Otherwise
    // the old one is deleted before the check, so a refused class leaves the member null.
    if (object && Str_CompareNoCase(object->GetClassInfo()->GetName(), narrow.CStr()) == 0)
        return;
    Clear(base);
    CClassInfo* record = CheckedClass(narrow.CStr());
    Value<CObject*>(base) = record ? record->CreateObject(GetFactoryArgumentA(), GetFactoryArgumentB()) : nullptr;
}

void CObjectProperty::ReadValue(void* base, const DString& name, const DString& text, CFile* file,
                                uint32_t linePosition)
{
    // For a property called "Shape", a line named "Radius" at position 120 goes to the contained
    // object, while "shape" or an empty name falls through and its text is read as a class name.
    if (!IsOwnName(name) && file && linePosition != kNoLine)
    {
        // A contained object's own lines stored among the owner's.
        ReadContainedLines(base, file, linePosition);
        return;
    }
    // Recovering, a type word that names no class of the kind before a block
    // reads the block as the class the property holds, where it can be made.
    if (file && ObjectReadRecovery_Active() && !ObjectReadRecovery_NamesClassOf(text, m_baseClass) &&
        ObjectReadRecovery_BlockFollows(file))
    {
        Clear(base);
        CObject* object = m_baseClass->IsAbstract()
                              ? nullptr
                              : m_baseClass->CreateObject(GetFactoryArgumentA(), GetFactoryArgumentB());
        DString what;
        what.Format("the class \"%s\" is no \"%s\"; %s.", ObjectFile_QuotePiece(text).CStr(), m_baseClass->GetName(),
                    object ? "read as one" : "its block was dropped");
        ObjectReadRecovery_Note(what.CStr());
        if (!object)
        {
            ObjectFile_SkipBlock(file);
            return;
        }
        Value<CObject*>(base) = object;
        ReadObjectBlock(base, file);
        return;
    }
    // Empty text means no object, the counterpart of what ToText gives for null.
    if (text.IsEmpty())
    {
        Clear(base);
        return;
    }
    MakeObjectOfClass(base, text);
    // Without a file there is no block to read, so a new object stays as CreateObject made it and
    // an existing one is left untouched.
    if (!file)
        return;
    if (!Value<CObject*>(base))
    {
        ObjectFile_SkipBlock(file); // nothing to read into
        return;
    }
    ReadObjectBlock(base, file);
}

// --- binary form and message stream --------------------------------------------------------------

void CObjectProperty::WriteBinary(const void* base, CFile* file)
{
    CObject* object = Value<CObject*>(base);
    // The class name comes first because the reader needs it to create the object; an empty name
    // stands for null and nothing follows it.
    file->WriteCString(object ? object->GetClassInfo()->GetName() : "");
    if (object)
        object->WriteBinary(file);
}

bool CObjectProperty::ReadBinary(void* base, CFile* file)
{
    Clear(base);
    char name[100];
    if (!ObjectFile_ReadCString(file, name, sizeof name))
        return false;
    if (!name[0])
        return true;
    CClassInfo* record = CheckedClass(name);
    // The object's bytes carry no length in front, so an unusable class cannot be skipped and the
    // whole read fails.
    if (!record)
        return false;
    CObject* object = record->CreateObject(GetFactoryArgumentA(), GetFactoryArgumentB());
    // Stored before its contents are read, so if ReadBinary fails the half-read object still
    // belongs to the member and a later Clear deletes it.
    Value<CObject*>(base) = object;
    if (!object)
        return true;
    ScopedObjectPropertyName naming(GetName(), object);
    return object->ReadBinary(file);
}

void CObjectProperty::WriteToStream(const void* base, MessageStream& stream, const void* previousBase)
{
    CObject* object = Value<CObject*>(base);
    // Null is sent as a single false. An object of the previous class sends true, true, delta; a
    // new one of the base class sends true, false, true, delta; one of a derived class sends true,
    // false, false, class index, delta.
    stream.WriteBool(object != nullptr);
    if (!object)
        return;
    const CObject* previous = previousBase ? MemberValue<CObject*>(previousBase, GetMemberOffset()) : nullptr;
    const bool sameClass = previous && previous->GetClassInfo() == object->GetClassInfo();
    stream.WriteBool(sameClass);
    if (!sameClass)
    {
        // An object of another class is no basis for a delta, so the write proceeds as if there
        // were no previous value.
        previous = nullptr;
        CClassInfo* info = object->GetClassInfo();
        stream.WriteBool(info == m_baseClass);
        if (info != m_baseClass)
            stream.WriteItemRef(ClassRegistry_Get().IndexOf(info), &ClassRegistry_Get());
    }
    object->WriteDeltaToMessageStream(stream, previous);
}

void CObjectProperty::ReadFromStream(void* base, MessageStream& stream)
{
    if (!stream.ReadBool())
    {
        Clear(base);
        return;
    }
    if (!stream.ReadBool() || !Value<CObject*>(base))
    {
        Clear(base);
        // The base class is assumed until the stream says otherwise, and it is checked as well,
        // since it may be abstract.
        CClassInfo* record = m_baseClass;
        if (!stream.ReadBool())
        {
            // The class travels as its position in the registry, so writer and reader must have
            // their classes in the same order.
            const uint32_t index = stream.ReadItemRef(&ClassRegistry_Get());
            record = ClassRegistry_Get().GetClassAt(index);
            const char* name = ClassRegistry_Get().GetItemName(index);
            record = CheckedClass(record, name ? name : "");
        }
        else
            record = CheckedClass(record, record->GetName());
        Value<CObject*>(base) = record ? record->CreateObject(GetFactoryArgumentA(), GetFactoryArgumentB()) : nullptr;
        if (!Value<CObject*>(base))
            return;
    }
    Value<CObject*>(base)->ReadDeltaFromMessageStream(stream);
}

// --- the rest ----------------------------------------------------------------------------------------

void CObjectProperty::RecurseContained(void* base)
{
    if (CObject* object = Value<CObject*>(base))
        object->RecurseContained();
}

void CObjectProperty::AcceptVisitor(void* base, ObjectVisitor* visitor)
{
    if (CObject* object = Value<CObject*>(base))
        object->AcceptVisitor(visitor);
}

void* CObjectProperty::NewValueArray(uint32_t count, uint32_t, uint32_t)
{
    // A count of 0 still asks for one slot, so a null result means the allocation failed. The
    // zeroed slots start as null pointers, which Clear and DestroyValue accept.
    auto* array = static_cast<CObject**>(std::calloc(count ? count : 1, sizeof(CObject*)));
    return array;
}

void CObjectProperty::FreeValueArray(void* array, uint32_t)
{
    // Frees the slots only; objects still held in them must have been destroyed beforehand.
    std::free(array);
}
