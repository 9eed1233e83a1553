/*
 * Manages a block holding one owning CObject pointer: copying clones the object, resetting or
 * destroying deletes it. InitValue must come first on raw storage, because the other changing
 * functions delete the pointer they find.
 */
#include "images/OwnedObjectValueProperty.h"

#include "objects/CObject.h"
#include "objects/PropertyMember.h"

OwnedObjectValueProperty::OwnedObjectValueProperty(const char* name)
    : CPropertyDescriptor(name, nullptr, BlockMember<CObject*>(), kEditorHidden)
{}

CPropertyDescriptor* OwnedObjectValueProperty::Clone() const
{
    return new OwnedObjectValueProperty(*this);
}

// The old object is deleted before the source is read, so the two blocks must differ. A null
// source leaves null.
void OwnedObjectValueProperty::CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor*)
{
    SetToDefault(base);
    const CObject* source = *static_cast<CObject* const*>(sourceBase);
    if (source)
        ValueOf(base) = source->Clone(0, 0);
}

void OwnedObjectValueProperty::InitValue(void* base)
{
    ValueOf(base) = nullptr;
}

void OwnedObjectValueProperty::DestroyValue(void* base)
{
    SetToDefault(base);
}

void OwnedObjectValueProperty::SetToDefault(void* base)
{
    delete ValueOf(base);
    ValueOf(base) = nullptr;
}

DString OwnedObjectValueProperty::ToText(const void*) const
{
    return DString();
}

void OwnedObjectValueProperty::FromText(void*, const DString&, CFile*) {}

bool OwnedObjectValueProperty::ShouldSave(const void*) const
{
    return false;
}

void OwnedObjectValueProperty::WriteBinary(const void*, CFile*) {}

// Reads no bytes, matching WriteBinary, which writes none.
bool OwnedObjectValueProperty::ReadBinary(void*, CFile*)
{
    return true;
}
