#pragma once
// A named list of (descriptor, 32-bit flags) pairs, named by the
// descriptors' names. Made owning, it deletes its descriptors with itself;
// a class record's dynamic-property list is not owning, because those
// descriptors are shared by the class and all its subclasses. Whatever a
// list that does not own its entries holds is owned once by the master
// list, which deletes it at exit.
#include <cstdint>

#include "foundation/PoolArray.h"
#include "objects/VirtualArray.h"

class CPropertyDescriptor;

class OwnedObjectList : public VirtualArray
{
public:
    explicit OwnedObjectList(bool ownsObjects) : m_ownsObjects(ownsObjects) {}
    ~OwnedObjectList() override;

    const char* GetItemName(uint32_t index) override; // null past the end
    DString* GetNameAt(DString* out, uint32_t index) override;
    uint32_t GetCount() override { return m_pairs.GetCount(); }

    // False when the pool cannot grow the list.
    bool Add(CPropertyDescriptor* object, uint32_t flags);
    // The descriptor at index; null past the end. Reached through a const
    // list: on a non-const one GetAt is the base's item object, which a list
    // of descriptors (not objects) answers with null.
    using VirtualArray::GetAt;
    CPropertyDescriptor* GetAt(uint32_t index) const;
    uint32_t GetFlags(uint32_t index) const;
    // The descriptor of that name, else the first whose old name it is
    // (case-insensitive both); null when none.
    CPropertyDescriptor* FindByName(const char* name) const;
    bool Contains(const CPropertyDescriptor* object) const;

    // The owner of every descriptor held by lists that do not own theirs;
    // made on first use, destroyed at exit.
    static OwnedObjectList& GetMasterList();

private:
    struct Pair
    {
        CPropertyDescriptor* object;
        uint32_t flags;
    };
    PoolArray<Pair> m_pairs;
    bool m_ownsObjects;
};
