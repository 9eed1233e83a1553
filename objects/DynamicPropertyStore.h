#pragma once
// An object's values of dynamic properties: (descriptor, value block) pairs
// in the order the values were added. The descriptor works on its block as
// on an object, at its member offset.
#include <cstdint>

#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"

class CPropertyDescriptor;

class DynamicPropertyStore : public PoolAllocated
{
public:
    DynamicPropertyStore() = default;
    // Destroys and frees every value.
    ~DynamicPropertyStore();
    DynamicPropertyStore(const DynamicPropertyStore&) = delete;
    DynamicPropertyStore& operator=(const DynamicPropertyStore&) = delete;

    uint32_t GetCount() const { return m_entries.GetCount(); }
    CPropertyDescriptor* GetDescriptor(uint32_t index) const { return m_entries[index].descriptor; }
    void* GetValue(uint32_t index) const { return m_entries[index].value; }

    void* Find(const CPropertyDescriptor* descriptor) const;
    // A new block, zero-filled and constructed (InitValue); null when memory
    // is short. The caller makes sure the descriptor has no value yet.
    void* Add(CPropertyDescriptor* descriptor);
    bool Remove(const CPropertyDescriptor* descriptor);
    void RemoveAll();
    // Replaces every value with a copy of the source's, in the source's order.
    void CopyFrom(const DynamicPropertyStore& source);
    // The same descriptors in the same order with equal values.
    bool IsEqual(const DynamicPropertyStore& other) const;

private:
    struct Entry
    {
        CPropertyDescriptor* descriptor;
        void* value;
    };
    static void DestroyEntry(const Entry& entry);

    PoolArray<Entry> m_entries;
};
