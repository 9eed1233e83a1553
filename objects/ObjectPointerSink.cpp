/*
 * A class check guards each store through a borrowed address, which must outlive the sink.
 */
#include "objects/ObjectPointerSink.h"

#include "objects/CClassThatCanNotBeConstructedOrDerivedFrom.h"

void ObjectPointerSink::SetObject(CObject* object)
{
    *m_target = object && object->IsKindOf(m_requiredClass) ? object : nullptr;
}

CObject* ObjectPointerSink::GetObject()
{
    return *m_target;
}

CClassInfo* ObjectPointerSink::GetRequiredClass()
{
    return m_requiredClass;
}

// Only the address of m_object is taken here, before its initializer sets it to null.
LoadingObjectPointerSink::LoadingObjectPointerSink()
    : ObjectPointerSink(&m_object, CClassThatCanNotBeConstructedOrDerivedFrom::SGetClassInfo())
{}
