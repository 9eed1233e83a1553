/*
 * Keeps dynamic property values in an array of entries, each pairing a descriptor with a block
 * that the descriptor made. Lookups scan the array and compare descriptor pointers. The store owns
 * the blocks but not the descriptors, which must outlive their entries because every value is
 * copied, compared and destroyed through them.
 */
#include "objects/DynamicPropertyStore.h"

#include <cstring>

#include "objects/CPropertyDescriptor.h"

DynamicPropertyStore::~DynamicPropertyStore()
{
    RemoveAll();
}

void DynamicPropertyStore::DestroyEntry(const Entry& entry)
{
    // The value has to be destroyed while its block still exists; freeing the block first would
    // leave DestroyValue working on released memory.
    entry.descriptor->DestroyValue(entry.value);
    entry.descriptor->FreeValueBlock(entry.value);
}

void* DynamicPropertyStore::Find(const CPropertyDescriptor* descriptor) const
{
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
        if (m_entries[i].descriptor == descriptor)
            return m_entries[i].value;
    return nullptr;
}

void* DynamicPropertyStore::Add(CPropertyDescriptor* descriptor)
{
    void* block = descriptor->NewValueBlock();
    if (!block)
        return nullptr;
    // Types whose InitValue leaves the value alone (numbers, flag bits) then
    // start from zero rather than from what the pool block held.
    std::memset(block, 0, descriptor->GetMemberSize());
    descriptor->InitValue(block);
    if (!m_entries.Add(Entry{descriptor, block}))
    {
        // The array did not take the entry, so nothing else would release the block. InitValue has
        // already run on it, hence the full destroy and not just a free.
        DestroyEntry(Entry{descriptor, block});
        return nullptr;
    }
    return block;
}

bool DynamicPropertyStore::Remove(const CPropertyDescriptor* descriptor)
{
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
    {
        if (m_entries[i].descriptor != descriptor)
            continue;
        // Copied by value because RemoveAt changes the array, after which a reference to this slot
        // would no longer give the removed entry.
        const Entry entry = m_entries[i];
        m_entries.RemoveAt(i);
        DestroyEntry(entry);
        return true;
    }
    return false;
}

void DynamicPropertyStore::RemoveAll()
{
    Entry entry;
    while (m_entries.Pop(&entry))
        DestroyEntry(entry);
    m_entries.Free();
}

void DynamicPropertyStore::CopyFrom(const DynamicPropertyStore& source)
{
    RemoveAll();
    for (uint32_t i = 0; i < source.m_entries.GetCount(); ++i)
    {
        const Entry& from = source.m_entries[i];
        if (void* block = Add(from.descriptor))
            from.descriptor->CopyValue(block, from.value, from.descriptor);
    }
}

bool DynamicPropertyStore::IsEqual(const DynamicPropertyStore& other) const
{
    if (m_entries.GetCount() != other.m_entries.GetCount())
        return false;
    // Entries are compared by position: a store filled A, B differs from one filled B, A even when
    // the values match.
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
    {
        const Entry& a = m_entries[i];
        const Entry& b = other.m_entries[i];
        if (a.descriptor != b.descriptor || !a.descriptor->ValuesEqual(a.value, b.value, b.descriptor))
            return false;
    }
    return true;
}
