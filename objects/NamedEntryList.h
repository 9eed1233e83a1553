#pragma once
// A named list that owns its entries, each with a name, in small-block pool
// memory: the common part of the lists filled from file searches.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolArray.h"
#include "foundation/Str.h"
#include "objects/VirtualArray.h"

// Entry: a PoolAllocated type with a DString `name`.
template <class Entry>
class NamedEntryList : public VirtualArray
{
public:
    NamedEntryList() = default;
    ~NamedEntryList() override
    {
        DeleteEntries();
        m_entries.Free();
    }

    // Null past the end.
    const char* GetItemName(uint32_t index) override
    {
        return index < m_entries.GetCount() ? m_entries[index]->name.CStr() : nullptr;
    }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        if (index < m_entries.GetCount())
            *out = m_entries[index]->name;
        else
            out->Clear();
        return out;
    }
    uint32_t GetCount() override { return m_entries.GetCount(); }

    const Entry* GetEntry(uint32_t index) const { return index < m_entries.GetCount() ? m_entries[index] : nullptr; }

    // Whether an entry has the name, ignoring case.
    bool HoldsName(const char* name) const
    {
        for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
            if (Str_CompareNoCase(m_entries[i]->name.CStr(), name) == 0)
                return true;
        return false;
    }

protected:
    // Takes the entry (null is ignored); the order is no longer known sorted.
    void AppendEntry(Entry* entry)
    {
        if (entry && !m_entries.Add(entry))
            delete entry;
        SetSorted(false);
    }
    void DeleteEntries()
    {
        for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
            delete m_entries[i];
        m_entries.Clear();
    }

    PoolArray<Entry*> m_entries;
};
