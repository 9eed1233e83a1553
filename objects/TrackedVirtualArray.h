#pragma once
// The level under every asset list: aliases, a usage stamp per item and the
// usage marks. The asset-list template supplies the stamps and the loading.
#include <cstdint>

#include "foundation/DString.h"
#include "objects/DPointerArray.h"
#include "objects/VirtualArray.h"

// What a tracked list records about each item.
struct UsageStamp
{
    uint32_t lastUse; // millisecond tick of the latest use
    uint32_t usesSinceLoaded;
    uint32_t totalUses;
    uint32_t loadCount;
    uint32_t unloadCount;
    uint32_t spare; // always 0
    uint8_t held;
    uint8_t usedMark;
    uint8_t visitedMark;

    void Clear();
    // A use: the tick now, both use counts up by one.
    void Touch();
    void MarkLoaded();
    // Clears the three state bytes and counts the unload.
    void MarkUnloaded();
};

// Another name for an item: the index the item had when the alias was added.
struct VirtualArrayAlias
{
    DString name;
    uint32_t index;
};

class TrackedVirtualArray : public VirtualArray
{
public:
    TrackedVirtualArray() = default;
    ~TrackedVirtualArray() override;

    // FindWithAliases.
    uint32_t Find(const char* name, uint32_t hint) override;
    // VirtualArray::Find; when that fails, the first alias of that name
    // (case-insensitive), so a real item wins over an alias.
    uint32_t FindWithAliases(const char* name, uint32_t hint);

    virtual UsageStamp* GetUsageStamp(uint32_t index) = 0;
    // Loads the item when needed.
    virtual void Preload(uint32_t index) = 0;
    virtual void Unload(uint32_t index) = 0;
    // Clears the used and visited marks of every item; held stays.
    virtual void ClearUsageMarks();
    virtual bool IsItemMarkedUsed(uint32_t index);
    virtual bool IsItemHeld(uint32_t index);
    virtual void SetItemHeld(uint32_t index, bool held);
    // The class of the list's items; null by default.
    virtual CClassInfo* GetItemClass();
    // The file an item object was read from; false by default.
    virtual bool GetFileNameOfObject(CObject* object, DString* out);
    virtual uint32_t IndexOfObject(CObject* object); // -1 by default
    virtual bool IsEnumerated();                     // true by default
    virtual void Setup(const char* name, const char* folder, uint32_t flags);
    virtual void RegisterWithFolder(const char* name, const char* folder);

    // Resolves itemName with FindOrReportMissing (fatal when it is missing)
    // and appends the alias.
    void AddAlias(const char* alias, const char* itemName);
    // When enumerated: Unload of every loaded item, in ascending order.
    void UnloadAll();

    uint32_t GetAliasCount() const { return m_aliases.GetCount(); }
    const VirtualArrayAlias* GetAlias(uint32_t index) const { return m_aliases[index]; }

private:
    DPointerArray<VirtualArrayAlias> m_aliases; // entries owned by the list
};
