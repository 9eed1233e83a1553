#pragma once
// The process-wide directory of the asset lists. Every list registers here
// under its name when it is set up; through the registry the engine
// re-applies the lists' folders, clears their usage marks, unloads them at
// exit and finds which list (and so which file) holds an object. The
// registry is itself a named list of the lists' names, never sorted.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "objects/VirtualArray.h"

class CListener;
class CObject;
class TrackedVirtualArray;

// Makes a preview of item index of the list that owner (a list-control
// adapter) shows; null when the list has no previews.
using ListPreviewFactory = CListener* (*)(void* owner, uint32_t index);

struct ListRegistryEntry
{
    DString name;
    DString folder;                      // empty for lists registered by Setup
    TrackedVirtualArray* list = nullptr; // not owned
    ListPreviewFactory previewFactory = nullptr;
    uint8_t flag = 0;
};

class ListRegistry : public VirtualArray
{
public:
    const char* GetItemName(uint32_t index) override;
    DString* GetNameAt(DString* out, uint32_t index) override;
    uint32_t GetCount() override { return uint32_t(m_entries.size()); }

    // The new entry's index; the index of the entry already made when the
    // list is registered again under the same name and folder. The first registration in the process also
    // registers ListRegistry_FileNameResolver with the save machinery.
    uint32_t Register(const char* name, const char* folder, TrackedVirtualArray* list,
                      ListPreviewFactory previewFactory, bool flag);
    // The first entry of the list, or null / -1.
    ListRegistryEntry* FindEntry(TrackedVirtualArray* list);
    uint32_t IndexOf(TrackedVirtualArray* list);
    ListRegistryEntry* GetEntry(uint32_t index) { return &m_entries[index]; }
    // Drops every entry of a list that is being destroyed.
    void Unregister(TrackedVirtualArray* list);

    // The first list (in entry order) whose IndexOfObject finds the object.
    bool FindItemInAnyList(CObject* object, uint32_t* listIndex, uint32_t* itemIndex);
    // Setup (null, folder, 0) of every list registered with a folder.
    void InvalidateAll();
    void ClearAllUsageMarks();
    // At exit: UnloadAll of every list, newest entry first.
    void DisposeAll();
    // Asks each list's GetFileNameOfObject in entry order.
    bool FindFileNameOfObject(CObject* object, DString* out);

private:
    std::vector<ListRegistryEntry> m_entries;
};

// Made on first use and kept to the very end of the process, so that lists
// destroyed at exit can still leave it.
ListRegistry* ListRegistry_Get();
// The save machinery's resolver: the file of an item object of any list.
bool ListRegistry_FileNameResolver(CObject* object, DString* out);
