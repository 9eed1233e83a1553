#pragma once
// The asset lists: one process-wide list per kind of asset, built from a
// folder of object files. Enumeration makes one slot per file (names are
// paths below the folder, without extension, sorted); an item object is
// read from its file on first use and kept until unloaded. The registry
// (ListRegistry) knows every list that was set up with a name.
//
// VirtualArrayOfBase holds everything that does not depend on the item
// class; VirtualArrayOf<T> adds the item class and the typed operations.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"

class CObject;
class CClassInfo;
class NewObjectRequest;

struct VirtualArraySlot
{
    DString name;              // path below the item folder, '/'-separated, no extension
    CObject* object = nullptr; // owned; null while not loaded
    uint8_t loading = 0;       // set while the item's file is read
    UsageStamp stamp{};
};

class VirtualArrayOfBase : public TrackedVirtualArray
{
public:
    // extensions: comma-separated, without dots ("" for none); cacheType:
    // the extension searched in the cache folder when the folder is empty.
    VirtualArrayOfBase(const char* extensions, const char* cacheType = "property");
    ~VirtualArrayOfBase() override;

    const char* GetItemName(uint32_t index) override;
    DString* GetNameAt(DString* out, uint32_t index) override;
    DString* GetListName(DString* out) override;
    const char* GetFolder() override { return m_itemFolder.CStr(); }
    CObject* GetAt(uint32_t index) override;
    CClassInfo* GetItemClassAt(uint32_t index) override;
    bool IsItemLoaded(uint32_t index) override { return m_slots[index]->object != nullptr; }
    bool IsItemLoading(uint32_t index) override { return m_slots[index]->loading != 0; }
    VirtualArrayFolderTree* GetFolderTree() override;
    void MarkItemUsed(uint32_t index) override;
    // The folder tree follows, so that it names no item that is gone.
    void RemoveAll() override;
    uint32_t AddItem(const DString& name) override;
    NewObjectRequest* CreateNewItemRequest() override;
    uint32_t AddItemFromRequest(NewObjectRequest* request) override;
    uint32_t GetCount() override;

    UsageStamp* GetUsageStamp(uint32_t index) override { return &m_slots[index]->stamp; }
    void Preload(uint32_t index) override;
    void Unload(uint32_t index) override;
    bool GetFileNameOfObject(CObject* object, DString* out) override;
    // -1 while dirty.
    uint32_t IndexOfObject(CObject* object) override;
    bool IsEnumerated() override { return !m_dirty; }
    // Marks the list for reading folder on next use; a name registers it.
    void Setup(const char* name, const char* folder, uint32_t flags) override;
    // Registers the list with its folder; ListRegistry::InvalidateAll sets it up.
    void RegisterWithFolder(const char* name, const char* folder) override;

    // Reads the item's file into the slot (nothing when loaded or loading).
    virtual void LoadItem(uint32_t index);
    // The object of folder/fileName + first extension, or null; *out holds
    // it while it is read.
    virtual CObject* LoadItemFromFile(const char* folder, const char* fileName, CObject** out);
    // LoadItemFromFile of a designer's own file (path as the list names
    // it): an unknown kind, a damaged file or another class than the list's
    // is a named report ("Own Item Not Read"), once for the same words, and
    // null; the game goes on, and a read that asked for it (another item, a
    // set) reads on without it.
    CObject* LoadOwnItemFromFile(const DString& path, CObject** out);
    virtual ListPreviewFactory GetPreviewFactory() { return nullptr; }
    // The item's file path.
    virtual void GetItemPath(uint32_t index, DString* out);
    // Where an item of that name has its file.
    void PathOfItemNamed(const DString& name, DString* out);
    virtual bool TrackReferencesWhenLoading() { return false; }
    // An item made while the game runs, listed under its name: what the
    // item takes from its place when read at start-up, it takes here.
    virtual void OnNewItemPlaced(uint32_t) {}
    // A second folder searched after the list's own (null for none): the
    // list's place among a designer's own files (DesignerFolderOf).
    virtual const char* GetExtraFolder();
    virtual uint32_t GetLoadFlags() { return 0; }
    // Destroys every slot and its object, last first.
    virtual void RemoveAllSlots();

    void EnsureEnumerated();
    void Enumerate(const char* folder, uint32_t flags);
    // Appends the extensions, each with its leading '.'.
    void GetExtensions(std::vector<DString>* out) const;
    // GetAt of every item, in order.
    void LoadAll();
    const DString& GetSourceFolder() const { return m_sourceFolder; }
    // Appends an item named name holding object, which the list then owns
    // (an item made in memory); null: read from its file on first use.
    void AppendItem(const char* name, CObject* object);
    // Lists object (which the list then owns) as a new item named name
    // (less the first extension) and saves it, making the folders of a
    // designer's own item first; refused (the object deleted, a box saying
    // why, kNoIndex) where OwnFilePlace_WhyRefused refuses its file, or for
    // a designer's own item when its file could not be written.
    uint32_t AddItemObject(const DString& name, CObject* object, bool broadcast);
    // Where a designer's new items of the list go when its own folder is the
    // game's data ("./Rounds/..."); empty when new items go to its folder.
    DString NewItemFolder();

    // The folder the list reads an item named itemName back from (its
    // own place among the designer's files for an own item).
    DString ReadBackFolder(const DString& itemName);

protected:
    // Creates an item of itemClass named name (less the first extension),
    // saves it and returns its index.
    uint32_t AddNewItem(const DString& name, CClassInfo* itemClass, bool broadcast);
    // The first extension, or "." when the list has none.
    DString FirstExtension() const;

private:
    class SlotReceiver;

    void DestroySlot(uint32_t index);
    [[noreturn]] void ReportSelfReference(uint32_t index);

    std::vector<VirtualArraySlot*> m_slots;
    DString m_itemFolder;
    DString m_sourceFolder;
    DString m_designerFolder;
    const char* m_listName = nullptr; // literal, not owned
    VirtualArrayFolderTree* m_folderTree = nullptr;
    bool m_dirty = false;
    DString m_pendingFolder;
    uint32_t m_pendingFlags = 0;
    const char* m_extensionText;
    const char* m_cacheType;
};

// The fatal "Invalid class type" report for an item file (path) that made
// an object of a class not derived from the list's item class; the object
// is deleted first.
[[noreturn]] void ReportInvalidItemClass(CObject* object, CClassInfo* itemClass, const char* path);

// The list of items of class T (a registered class).
template <class T>
class VirtualArrayOf : public VirtualArrayOfBase
{
public:
    using VirtualArrayOfBase::VirtualArrayOfBase;

    CClassInfo* GetItemClass() override { return T::SGetClassInfo(); }
    bool HasItemObjects() override { return true; }
    T* GetAt(uint32_t index) override { return static_cast<T*>(VirtualArrayOfBase::GetAt(index)); }
    // The item, or the first one for an index past the end; null when the
    // list is empty.
    T* GetAtOrFirst(uint32_t index)
    {
        const uint32_t count = GetCount();
        return count == 0 ? nullptr : GetAt(index < count ? index : 0);
    }
};

// The folder of a designer's own items of a list whose folder is folder:
// the designer's round-set folder kDesignerFolder stands for the data
// folder's "Resources" ("Resources/Brick Style Sheets" gives "./Rounds/Brick
// Style Sheets/"), other folders keep their path below it. Ends with '/'.
DString DesignerFolderOf(const char* folder);

// A list that never holds an item: what a hook answers for a list it was
// not given.
VirtualArrayOfBase& EmptyObjectList();
