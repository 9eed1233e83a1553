#pragma once
// The editors' tests' named list: items by name, folders made from the
// names when asked, item objects (a derived list's GetAt) when asked, new
// items of the class named newClass through the Save-As when offered.
#include <memory>
#include <string>
#include <vector>

#include "objects/EditorServices.h"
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
    const char* GetItemName(uint32_t index) override
    {
        return index < names.size() ? names[index].c_str() : nullptr;
    }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = DString(index < names.size() ? names[index].c_str() : "");
        return out;
    }
    uint32_t GetCount() override { return uint32_t(names.size()); }
    bool HasItemObjects() override { return objects; }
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
    bool objects = false;
    bool folders = false;
    bool offersNew = false;
    const char* newClass = "Item";
    // The base folder of new items.
    std::string folder;
    std::unique_ptr<VirtualArrayFolderTree> tree;
};
