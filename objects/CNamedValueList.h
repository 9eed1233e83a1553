#pragma once
// A growable named list of (name, description, flag, 32-bit value) entries.
// It owns its entries. Names are searched linearly, case-insensitively.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"
#include "objects/VirtualArrayBase.h"

struct NamedValueEntry : PoolAllocated
{
    DString name;
    DString description;
    uint8_t flag = 1;
    // Read as an integer or, by some property types, as a float's bits.
    uint32_t value = 0;
};

class CNamedValueList : public VirtualArrayBase
{
public:
    CNamedValueList() = default;
    // Destroys the entries from the last to the first.
    ~CNamedValueList() override;

    // Null when the index is not below the count.
    const char* GetItemName(uint32_t index) override;
    DString* GetNameAt(DString* out, uint32_t index) override;
    const DString& GetItemDescription(uint32_t index) override;
    void SetItemDescription(uint32_t index, const DString& description) override;
    void RemoveAll() override;
    // An entry with that name and value 0.
    uint32_t AddItem(const DString& name) override;
    uint32_t AddItemText(const char* name) override;
    void RemoveAt(uint32_t index) override;
    void Swap(uint32_t a, uint32_t b) override;
    uint32_t GetCount() override;
    bool GetItemFlag(uint32_t index) override;
    void SetItemFlag(uint32_t index, bool flag) override;

    virtual NamedValueEntry* GetEntry(uint32_t index);
    // The first index holding the value, or -1.
    virtual uint32_t IndexOfValue(uint32_t value);

    // Appends an entry (description empty, flag true) and returns its index;
    // -1 when the memory pool is exhausted.
    uint32_t Add(const DString& name, uint32_t value);
    uint32_t Add(const char* name, uint32_t value);
    uint32_t GetValue(uint32_t index);
    // The same bits read as a 32-bit float.
    float GetFloatValue(uint32_t index);

private:
    PoolArray<NamedValueEntry*> m_entries;
};
