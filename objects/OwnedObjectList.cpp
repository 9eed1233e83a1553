/*
 * Holds descriptors with their flags and finds them by index or name. A list that does not own its
 * entries also enters each in the master list on Add, so a descriptor shared by several such lists
 * is deleted once, when the master goes.
 */
#include "objects/OwnedObjectList.h"

#include "objects/CPropertyDescriptor.h"

OwnedObjectList::~OwnedObjectList()
{
    if (m_ownsObjects)
        for (uint32_t i = 0; i < m_pairs.GetCount(); ++i)
            delete m_pairs[i].object;
}

const char* OwnedObjectList::GetItemName(uint32_t index)
{
    return index < m_pairs.GetCount() ? m_pairs[index].object->GetName() : nullptr;
}

// Has no answer for an index past the end, unlike GetItemName: index must be below GetCount().
DString* OwnedObjectList::GetNameAt(DString* out, uint32_t index)
{
    *out = m_pairs[index].object->GetNameString();
    return out;
}

bool OwnedObjectList::Add(CPropertyDescriptor* object, uint32_t flags)
{
    // On failure the master has not been given the object either, so it stays with the caller.
    if (!m_pairs.Add(Pair{object, flags}))
        return false;
    if (!m_ownsObjects)
    {
        OwnedObjectList& master = GetMasterList();
        if (!master.Contains(object))
            master.m_pairs.Add(Pair{object, flags});
    }
    return true;
}

bool OwnedObjectList::Contains(const CPropertyDescriptor* object) const
{
    for (uint32_t i = 0; i < m_pairs.GetCount(); ++i)
        if (m_pairs[i].object == object)
            return true;
    return false;
}

OwnedObjectList& OwnedObjectList::GetMasterList()
{
    static OwnedObjectList master(true);
    return master;
}

CPropertyDescriptor* OwnedObjectList::GetAt(uint32_t index) const
{
    return index < m_pairs.GetCount() ? m_pairs[index].object : nullptr;
}

uint32_t OwnedObjectList::GetFlags(uint32_t index) const
{
    return index < m_pairs.GetCount() ? m_pairs[index].flags : 0;
}

CPropertyDescriptor* OwnedObjectList::FindByName(const char* name) const
{
    const uint32_t n = m_pairs.GetCount();
    for (uint32_t i = 0; i < n; ++i)
        if (m_pairs[i].object->GetNameString().CompareTextNoCase(name) == 0)
            return m_pairs[i].object;
    // A separate pass, so that a current name wins over an old one that stands earlier in the
    // list.
    for (uint32_t i = 0; i < n; ++i)
    {
        const DString& oldName = m_pairs[i].object->GetOldName();
        if (oldName.IsNotEmpty() && oldName.CompareTextNoCase(name) == 0)
            return m_pairs[i].object;
    }
    return nullptr;
}
