/*
 * Carries out the operations common to registered objects by walking the property descriptors in
 * the object's class record. The record comes from the virtual GetClassInfo, and each descriptor
 * does its part on the object's address, in index order with base-class properties first; copying
 * and the delta stream depend on that order. Property values are built and torn down one class
 * layer at a time, while the other loops cover inherited properties too. Values of dynamic
 * properties live outside the object, in a store made on first need and searched by descriptor.
 * Static registrars announce the class and its "Comment" property before main runs.
 */
#include "objects/CObject.h"

#include "objects/CDynamicPropertiesProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CPropertyDescriptor.h"
#include "objects/CStringProperty.h"
#include "objects/DynamicPropertyStore.h"
#include "objects/MessageStream.h"
#include "objects/ObjectWatchers.h"
#include "objects/ObjectVisitor.h"
#include "objects/PropertyMember.h"

namespace
{
// One slot for the whole program: setting a hook replaces the former one, so a caller that wants
// to restore it must fetch it first.
ObjectReadHookFn s_readHook = nullptr;
} // namespace

// --- class record ------------------------------------------------------------------

constinit CClassInfo* CObject::s_classInfo = nullptr;

CClassInfo* CObject::SGetClassInfo()
{
    // The result of new is dropped: the record gets the address of s_classInfo, and the return
    // below relies on that pointer having been filled through it. The pointer is constinit, so it
    // is already null when a static initialiser elsewhere calls this first.
    if (!s_classInfo)
        new CClassInfo(&s_classInfo, "CObject", 0.0f, nullptr, uint32_t(sizeof(CObject)), true, ClassFactories{},
                       &CObject::RegisterProperties);
    return s_classInfo;
}

CClassInfo* CObject::GetClassInfo() const
{
    return SGetClassInfo();
}

static const ClassRegistrar s_classRegistrarCObject(&CObject::SGetClassInfo);

// A function-local static, so the descriptor exists whenever another static initialiser asks for
// it. Its member is a BlockMember: the value is found from the start of a dynamic value's block,
// not from the object.
CStringProperty& CObject::GetCommentProperty()
{
    // Owned by the master descriptor list once it is a dynamic property.
    static CStringProperty* comment =
        new CStringProperty("Comment", BlockMember<DString>(), CPropertyDescriptor::kEditorEditable, "", {});
    return *comment;
}

static const DynamicPropertyRegistrar s_commentRegistrar(&CObject::GetCommentProperty(), CObject::SGetClassInfo(), 0,
                                                         nullptr);

void CObject::RegisterProperties(CClassInfo& info)
{
    // Makes the store pointer itself a property, so the descriptor loops reach the dynamic values
    // through this one entry.
    info.AddProperty(new CDynamicPropertiesProperty("Dynamic Properties", Member(&CObject::m_dynamicProperties),
                                                    CPropertyDescriptor::kEditorEditable));
}

// --- life ----------------------------------------------------------------------------

CObject::CObject()
{
    // While this constructor runs, GetClassInfo resolves to CObject's version, so only CObject's
    // own properties are initialised. Each subclass must repeat the call in its own constructor
    // for its layer.
    ConstructOwnPropertyValues();
}

CObject::~CObject()
{
    // Watchers are told first, while the store and CObject's property values still exist; the
    // subclass parts are already gone by now.
    ObjectWatchers_TellGoing(this);
    delete m_dynamicProperties;
    // The store pointer is also a registered property, so DestroyValue runs on it next and must
    // meet null, not a freed address.
    m_dynamicProperties = nullptr;
    DestructOwnPropertyValues();
}

void CObject::ConstructOwnPropertyValues()
{
    const CClassInfo* info = GetClassInfo();
    // Starts after the inherited properties, which the base constructors have already initialised.
    // With 3 inherited of 5 in total, only indexes 3 and 4 are touched.
    for (uint32_t i = info->GetInheritedPropertyCount(); i < info->GetPropertyCount(); ++i)
        info->GetProperty(i)->InitValue(this);
}

void CObject::DestructOwnPropertyValues()
{
    const CClassInfo* info = GetClassInfo();
    for (uint32_t i = info->GetInheritedPropertyCount(); i < info->GetPropertyCount(); ++i)
        info->GetProperty(i)->DestroyValue(this);
}

// --- default hooks ------------------------------------------------------------------------

void CObject::AddCustomEditorControls(CPropertyWindow*) {}

void CObject::RecurseContained()
{
    const CClassInfo* info = GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        info->GetProperty(i)->RecurseContained(this);
}

void CObject::AcceptVisitor(ObjectVisitor* visitor)
{
    visitor->Visit(this);
    const CClassInfo* info = GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        info->GetProperty(i)->AcceptVisitor(this, visitor);
}

uint32_t CObject::GetSaveFlags()
{
    return 0;
}

void CObject::WriteCustomProperties(CFile*) {}

bool CObject::IndentWhenSaved()
{
    return true;
}

bool CObject::UsesObjectReferences()
{
    return false;
}

void CObject::WriteCustomPropertiesNested(CFile*) {}
void CObject::WriteCustomPropBin(CFile*) {}

bool CObject::ReadCustomPropBin(CFile*)
{
    // The default writer puts out nothing, so there is nothing to read and the load goes on.
    return true;
}

void CObject::WriteDeltaToMessageStream(MessageStream& stream, const CObject* previous)
{
    const CClassInfo* info = GetClassInfo();
    // Values of an object of another class lie elsewhere: no delta against it.
    if (previous && previous->GetClassInfo() != info)
        previous = nullptr;
    // If only the second of three properties changed, the stream holds 1, 0, the value, 1. No
    // index or name is sent, so both ends need the same property list in the same order.
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* descriptor = info->GetProperty(i);
        const bool unchanged = previous && descriptor->ValuesEqual(this, previous, descriptor);
        stream.WriteBool(unchanged);
        if (!unchanged)
            descriptor->WriteToStream(this, stream, previous);
    }
}

// A set bit leaves the member as it is, so the object must already hold the values of the writer's
// previous object.
void CObject::ReadDeltaFromMessageStream(MessageStream& stream)
{
    const CClassInfo* info = GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        if (!stream.ReadBool())
            info->GetProperty(i)->ReadFromStream(this, stream);
}

void CObject::BeforeLoad() {}
void CObject::OnLoaded(ObjectPointerSink*) {}

void CObject::ResetToDefaults()
{
    const CClassInfo* info = GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        info->GetProperty(i)->SetToDefault(this);
}

void CObject::CopyFrom(const CObject* source)
{
    if (!source || source == this)
        return;
    const CClassInfo* target = GetClassInfo();
    const CClassInfo* shared = source->GetClassInfo();
    if (!target->IsKindOf(shared) && !shared->IsKindOf(target))
    {
        // Neither class derives from the other: climb from the source's class to the first
        // ancestor the target also has. Without one, the object stays unchanged.
        while (shared && !target->IsKindOf(shared))
            shared = shared->GetParent();
        if (!shared)
            return;
    }
    // Properties are ordered base class first: the first n are the shared ones.
    const uint32_t count = target->GetPropertyCount();
    // The source may be the more derived class and have more properties than the target. Target 6,
    // source 9: n is 6 and nothing is reset. Target 6, shared base 4: indexes 0 to 3 are copied, 4
    // and 5 reset.
    const uint32_t n = shared->GetPropertyCount() < count ? shared->GetPropertyCount() : count;
    for (uint32_t i = 0; i < n; ++i)
        target->GetProperty(i)->CopyValue(this, source, target->GetProperty(i));
    for (uint32_t i = n; i < count; ++i)
        target->GetProperty(i)->SetToDefault(this);
}

uint32_t CObject::GetMemorySize()
{
    // The registered size of the class alone; the dynamic store is not added.
    return GetClassInfo()->GetInstanceSize();
}

namespace
{
// A contained object is named by its class as the designer reads it (its
// display name where it has one, else its name in words without the base
// class's, as its row shows it: "Simultaneous Actions"); every other value
// by its text.
DString DescribedValue(const CPropertyDescriptor* descriptor, const CObject* object)
{
    // An empty object property falls through to its descriptor's text.
    if (const auto* contained = dynamic_cast<const CObjectProperty*>(descriptor))
        if (const CObject* held = MemberValue<CObject*>(object, contained->GetMemberOffset()))
        {
            const CClassInfo* info = held->GetClassInfo();
            if (*info->DisplayNameOr("") != '\0')
                return DString(info->DisplayNameOr(""));
            DString name;
            info->GetDisplayName(&name,
                                 contained->GetBaseClass() ? contained->GetBaseClass()->GetShortName() : nullptr);
            return name;
        }
    return descriptor->ToText(object);
}
} // namespace

void CObject::GetDescription(DString* out, const char* word)
{
    const CClassInfo* info = GetClassInfo();
    info->GetDisplayName(out, word);
    *out += " ";
    uint32_t described = 0;
    for (uint32_t i = 0; i < info->GetPropertyCount() && described < 2; ++i)
    {
        const CPropertyDescriptor* descriptor = info->GetProperty(i);
        // Hidden properties are skipped without using up one of the two places.
        if (descriptor->GetEditorFlags() == CPropertyDescriptor::kEditorHidden)
            continue;
        *out += DescribedValue(descriptor, this);
        *out += " ";
        ++described;
    }
}

// --- through the descriptors -------------------------------------------------------------

CObject* CObject::CreateSameClass(uint32_t a, uint32_t b) const
{
    return GetClassInfo()->CreateObject(a, b);
}

CObject* CObject::Clone(uint32_t a, uint32_t b) const
{
    CObject* copy = CreateSameClass(a, b);
    // CopyFrom is virtual, so a subclass's override also takes part in cloning.
    if (copy)
        copy->CopyFrom(this);
    return copy;
}

bool CObject::IsKindOf(const CClassInfo* record) const
{
    return GetClassInfo()->IsKindOf(record);
}

bool CObject::IsEqual(const CObject* other) const
{
    const CClassInfo* info = GetClassInfo();
    // Comparing record pointers is enough, as a class has a single record.
    if (!other || other->GetClassInfo() != info)
        return false;
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        if (!info->GetProperty(i)->ValuesEqual(this, other, info->GetProperty(i)))
            return false;
    return true;
}

bool CObject::AreAllPropertiesDefault() const
{
    const CClassInfo* info = GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        if (!info->GetProperty(i)->IsDefault(this))
            return false;
    return true;
}

void CObject::SetPropertyFromText(CPropertyDescriptor* descriptor, const DString& text, CFile* file)
{
    descriptor->FromText(this, text, file);
}

OwnedObjectList& CObject::GetDynamicPropertyList() const
{
    // The list belongs to the class, so a change made through this reference affects all its
    // objects, even though the method is const.
    return GetClassInfo()->GetDynamicPropertyList();
}

// --- dynamic values ----------------------------------------------------------------------------

DynamicPropertyStore* CObject::GetOrCreateStore()
{
    if (!m_dynamicProperties)
        m_dynamicProperties = new DynamicPropertyStore;
    return m_dynamicProperties;
}

void* CObject::AddDynamicValue(CPropertyDescriptor* descriptor)
{
    void* block = AddDynamicValueNoDefault(descriptor);
    // The descriptor is given the block as its base, where it would get the object for an ordinary
    // property.
    if (block)
        descriptor->SetToDefault(block);
    return block;
}

void* CObject::AddDynamicValueNoDefault(CPropertyDescriptor* descriptor)
{
    // A duplicate is refused before the store is created or touched, so null here means the
    // existing value was kept.
    if (FindDynamicValue(descriptor))
        return nullptr;
    DynamicPropertyStore* store = GetOrCreateStore();
    return store ? store->Add(descriptor) : nullptr;
}

void* CObject::GetOrCreateDynamicValue(CPropertyDescriptor* descriptor)
{
    if (void* block = FindDynamicValue(descriptor))
        return block;
    return AddDynamicValueNoDefault(descriptor);
}

void* CObject::FindDynamicValue(const CPropertyDescriptor* descriptor) const
{
    // Looking up never creates the store; an object without one simply has no dynamic values.
    return m_dynamicProperties ? m_dynamicProperties->Find(descriptor) : nullptr;
}

bool CObject::HasDynamicValue(const CPropertyDescriptor* descriptor) const
{
    return FindDynamicValue(descriptor) != nullptr;
}

bool CObject::RemoveDynamicValue(const CPropertyDescriptor* descriptor)
{
    return m_dynamicProperties && m_dynamicProperties->Remove(descriptor);
}

// --- read hook ----------------------------------------------------------------------------------

void ObjectRead_SetHooks(ObjectReadHookFn hook)
{
    s_readHook = hook;
}

ObjectReadHookFn ObjectRead_GetHooks()
{
    return s_readHook;
}
