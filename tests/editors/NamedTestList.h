#pragma once
// A named list for the editors' tests: items known by their names, a folder
// tree made on first need (unless folders is off), no usage stamps and no
// preloading, new items through the Save-As when offersNew is on (the
// tree follows, as an asset list's does); and an item object with one
// property for such lists.
#include <memory>
#include <string>
#include <vector>

#include "objects/CObject.h"
#include "objects/EditorHooks.h"
#include "objects/TrackedVirtualArray.h"
#include "objects/VirtualArrayFolderTree.h"

class NamedTestList : public TrackedVirtualArray
{
public:
    UsageStamp* GetUsageStamp(uint32_t) override { return nullptr; }
    void Preload(uint32_t) override {}
    void Unload(uint32_t) override {}
    VirtualArrayFolderTree* GetFolderTree() override
    {
        if (!folders)
            return nullptr;
        if (!tree)
            tree = std::make_unique<VirtualArrayFolderTree>(this);
        return tree.get();
    }
    const char* GetItemName(uint32_t index) override { return index < names.size() ? names[index].c_str() : nullptr; }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = DString(index < names.size() ? names[index].c_str() : "");
        return out;
    }
    uint32_t GetCount() override { return uint32_t(names.size()); }
    NewObjectRequest* CreateNewItemRequest() override
    {
        if (!offersNew)
            return nullptr;
        auto* request = new NewObjectRequest;
        request->classDisplayName = newClass;
        request->baseFolder = DString(folder.c_str());
        return request;
    }
    uint32_t AddItemFromRequest(NewObjectRequest* request) override
    {
        names.push_back(request->path.CStr());
        if (tree)
            tree->Rebuild(this);
        return uint32_t(names.size() - 1);
    }

    std::vector<std::string> names;
    bool folders = true;
    std::unique_ptr<VirtualArrayFolderTree> tree;
    bool offersNew = false;
    // The class a new item is titled by, and the folder new items go below.
    const char* newClass = "Item";
    std::string folder;
};

// The index of an item object among a test list's objects; kNoIndex when it
// is none of them.
template <class Item>
uint32_t IndexOfTestItem(const std::vector<std::unique_ptr<Item>>& items, const CObject* object)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == object)
            return uint32_t(i);
    return VirtualArrayBase::kNoIndex;
}

// An item object of a test list, kept in a file of its own.
class CTestListItem : public CObject
{
    DECLARE_CLASS(CTestListItem)
public:
    CTestListItem();
    ~CTestListItem() override;
    int32_t m_volume = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};
