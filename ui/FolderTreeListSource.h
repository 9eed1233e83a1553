#pragma once
// The folder tree of a named list as a list-box source. Items keep their
// list indices as ids (filters and the search by names rely on that); the
// folder nodes, root first, are numbered from the list's count upward
// through a table rebuilt with the tree, so no address becomes an id.
#include <unordered_map>
#include <vector>

#include "objects/VirtualArrayFolderTree.h"
#include "ui/ListControlSource.h"

class FolderTreeListSource : public ListControlSource
{
public:
    // The tree is not owned.
    explicit FolderTreeListSource(VirtualArrayFolderTree* tree);

    // Builds the tree again from the list, and the node table with it.
    void Rebuild(VirtualArrayBase* list);

    uint32_t GetRoot() override;
    uint32_t GetParent(uint32_t id) override;
    void GetName(DString& out, uint32_t id) override;
    void GetDisplayText(DString& out, uint32_t id) override;
    uint32_t GetChildCount(uint32_t id) override;
    uint32_t GetChild(uint32_t parent, uint32_t index) override;
    VirtualArrayBase* GetList() override;
    bool IsSelectable(uint32_t id) override;
    bool IsShown(uint32_t) override { return true; }

private:
    void BuildTable();
    void AddNodes(FolderTreeNode* node);
    FolderTreeHandle ToHandle(uint32_t id);
    uint32_t ToId(FolderTreeHandle handle);

    VirtualArrayFolderTree* m_tree;
    uint32_t m_itemCount = 0;
    std::vector<FolderTreeNode*> m_nodes;
    std::unordered_map<FolderTreeNode*, uint32_t> m_nodeIds;
};
