/*
 * Handles a member that is itself a whole object by passing the work on to that object. The value
 * methods turn the owner's base and the member offset into the embedded object, then call its own
 * copy, compare, load or save method. The editor methods instead walk the properties of the
 * object's class record and use the object as their base. Only the two array methods use
 * m_embeddedClass, which may be null.
 */
#include "objects/CEmbeddedObjectProperty.h"

#include "objects/CClassInfo.h"
#include "objects/CObject.h"
#include "objects/ObjectFileReads.h"
#include "objects/ObjectReadRecovery.h"
#include "objects/ObjectPointerSink.h"
#include "objects/PropertyPlace.h"

namespace
{
// The bytes at the offset are used as a CObject directly, so the offset must be that of the
// member's CObject part.
CObject& Embedded(void* base, uint32_t offset)
{
    return MemberValue<CObject>(base, offset);
}
const CObject& Embedded(const void* base, uint32_t offset)
{
    return MemberValue<CObject>(base, offset);
}
} // namespace

CEmbeddedObjectProperty::CEmbeddedObjectProperty(const char* name, PropertyMember member, CClassInfo* embeddedClass,
                                                 uint32_t editorFlags)
    : CPropertyDescriptor(name, nullptr, member, editorFlags), m_embeddedClass(embeddedClass)
{}

// Without a class record NewValueArray returns null; the other operations ask the object itself
// and work as usual.
CEmbeddedObjectProperty::CEmbeddedObjectProperty(const char* name, PropertyMember member, uint32_t editorFlags)
    : CEmbeddedObjectProperty(name, member, nullptr, editorFlags)
{}

CPropertyDescriptor* CEmbeddedObjectProperty::Clone() const
{
    return new CEmbeddedObjectProperty(*this);
}

void CEmbeddedObjectProperty::CreateEditor(CPropertyWindow* window, void* base, CPropertyDescriptor* owner,
                                           const char* label)
{
    CObject& object = Embedded(base, GetMemberOffset());
    CClassInfo* info = object.GetClassInfo();
    // This local lives until the method returns, so the step covers every editor created in the
    // loop.
    PropertyPlaceScope embedded(PropertyPlace::Step::kEmbedded, this);
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* property = info->GetProperty(i);
        // FinishEditors makes the same test, so both passes visit the same properties; change them
        // together.
        if (property->GetEditorFlags() == 0)
            continue;
        DString rowLabel(label ? label : "");
        if (property->GetNameString().IsNotEmpty())
        {
            // Label "Font" and property "Size" give "Font Size". Without a label the row is just
            // "Size", and a property without a name keeps just "Font".
            if (rowLabel.IsNotEmpty())
                rowLabel += " ";
            rowLabel += property->GetNameString();
        }
        // The base changes to the embedded object while owner is passed on unchanged. The label
        // text is freed after each round, so the callee must copy it if it needs it later.
        property->CreateEditor(window, &object, owner, rowLabel.CStr());
    }
}

void CEmbeddedObjectProperty::FinishEditors(CPropertyWindow* window, void* base)
{
    CObject& object = Embedded(base, GetMemberOffset());
    object.AddCustomEditorControls(window);
    CClassInfo* info = object.GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        if (info->GetProperty(i)->GetEditorFlags() != 0)
            info->GetProperty(i)->FinishEditors(window, &object);
}

void CEmbeddedObjectProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source)
{
    // Each side uses its own descriptor's offset, as the two members may lie at different places
    // in their owners.
    Embedded(base, GetMemberOffset()).CopyFrom(&Embedded(sourceBase, source->GetMemberOffset()));
}

bool CEmbeddedObjectProperty::ValuesEqual(const void* base, const void* otherBase,
                                          const CPropertyDescriptor* other) const
{
    return Embedded(base, GetMemberOffset()).IsEqual(&Embedded(otherBase, other->GetMemberOffset()));
}

void CEmbeddedObjectProperty::SetToDefault(void* base)
{
    Embedded(base, GetMemberOffset()).ResetToDefaults();
}

bool CEmbeddedObjectProperty::IsDefault(const void* base) const
{
    return Embedded(base, GetMemberOffset()).AreAllPropertiesDefault();
}

void CEmbeddedObjectProperty::PropagateOnLoaded(void* base, bool withContext)
{
    CObject& object = Embedded(base, GetMemberOffset());
    if (withContext)
    {
        // The sink is on the stack and ends with this block, so OnLoaded must not keep its
        // address.
        LoadingObjectPointerSink context;
        object.OnLoaded(&context);
    }
    else
        object.OnLoaded(nullptr);
}

void CEmbeddedObjectProperty::WriteValueLine(const void* base, CFile* file)
{
    // WriteAscii is not a const method, hence the cast; WriteBinary below needs it for the same
    // reason.
    const_cast<CObject&>(Embedded(base, GetMemberOffset())).WriteAscii(file, true);
}

void CEmbeddedObjectProperty::FromText(void* base, const DString& text, CFile* file)
{
    CObject& object = Embedded(base, GetMemberOffset());
    // The text after "name=" is compared with the object's class only while recovery is active and
    // there is a file. A mismatch is noted but does not stop the read: the member's class is
    // fixed, so the block is loaded into the object that is already there.
    if (file && ObjectReadRecovery_Active() && !ObjectReadRecovery_NamesClassOf(text, object.GetClassInfo()))
    {
        DString what;
        what.Format("the class \"%s\" is no \"%s\"; read as one.", ObjectFile_QuotePiece(text).CStr(),
                    object.GetClassInfo()->GetName());
        ObjectReadRecovery_Note(what.CStr());
    }
    ObjectFile_LoadObjectBlock(object, file);
}

void CEmbeddedObjectProperty::WriteBinary(const void* base, CFile* file)
{
    const_cast<CObject&>(Embedded(base, GetMemberOffset())).WriteBinary(file);
}

bool CEmbeddedObjectProperty::ReadBinary(void* base, CFile* file)
{
    return Embedded(base, GetMemberOffset()).ReadBinary(file);
}

void CEmbeddedObjectProperty::RecurseContained(void* base)
{
    Embedded(base, GetMemberOffset()).RecurseContained();
}

void CEmbeddedObjectProperty::AcceptVisitor(void* base, ObjectVisitor* visitor)
{
    Embedded(base, GetMemberOffset()).AcceptVisitor(visitor);
}

void* CEmbeddedObjectProperty::NewValueArray(uint32_t count, uint32_t factoryA, uint32_t factoryB)
{
    // The result is null without a class record, and also when the class has no array factory or
    // the factory itself returns null.
    return m_embeddedClass ? m_embeddedClass->CreateArray(count, factoryA, factoryB) : nullptr;
}

void CEmbeddedObjectProperty::FreeValueArray(void* array, uint32_t)
{
    // The array must come from NewValueArray of the same class. The count is not needed, because
    // the class's deleter works from the first element alone.
    if (array && m_embeddedClass)
        m_embeddedClass->DeleteArray(static_cast<CObject*>(array));
}
