#pragma once
// The folder tree of a named list, built from the '/'-separated names of its
// items, so that editors can show a list as folders. A handle names either
// an item (by index) or a folder node.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"

class VirtualArrayBase;

struct FolderTreeNode : PoolAllocated
{
    FolderTreeNode() = default;
    ~FolderTreeNode(); // deletes the child nodes
    FolderTreeNode(const FolderTreeNode&) = delete;
    FolderTreeNode& operator=(const FolderTreeNode&) = delete;

    DString name; // the root holds the list's name
    PoolArray<FolderTreeNode*> children;
    PoolArray<uint32_t> items;
    FolderTreeNode* parent = nullptr;
};

// An item index or a folder node in one pointer-sized word: nodes are at
// least 2-aligned, so the low bit tells items (index * 2 + 1) from nodes.
// The empty handle (0) is neither.
class FolderTreeHandle
{
public:
    FolderTreeHandle() = default;
    static FolderTreeHandle Item(uint32_t index) { return FolderTreeHandle((uintptr_t(index) << 1) | 1); }
    static FolderTreeHandle Node(FolderTreeNode* node) { return FolderTreeHandle(reinterpret_cast<uintptr_t>(node)); }

    bool IsEmpty() const { return m_value == 0; }
    bool IsItem() const { return (m_value & 1) != 0; }
    bool IsNode() const { return m_value != 0 && !IsItem(); }
    uint32_t GetItem() const { return uint32_t(m_value >> 1); }
    FolderTreeNode* GetNode() const { return IsNode() ? reinterpret_cast<FolderTreeNode*>(m_value) : nullptr; }
    bool operator==(const FolderTreeHandle& other) const { return m_value == other.m_value; }

private:
    explicit FolderTreeHandle(uintptr_t value) : m_value(value) {}
    uintptr_t m_value = 0;
};
static_assert(sizeof(FolderTreeHandle) == sizeof(void*));

class VirtualArrayFolderTree
{
public:
    explicit VirtualArrayFolderTree(VirtualArrayBase* list);
    virtual ~VirtualArrayFolderTree();
    VirtualArrayFolderTree(const VirtualArrayFolderTree&) = delete;
    VirtualArrayFolderTree& operator=(const VirtualArrayFolderTree&) = delete;

    virtual FolderTreeHandle GetRoot();
    // A node's parent; for an item, the node of its folder (made when
    // missing; the root for a name without '/').
    virtual FolderTreeHandle GetParent(FolderTreeHandle handle);
    // A node's name; an item's name after its last separator.
    virtual void GetText(DString& out, FolderTreeHandle handle);
    // A node's name; the file-name part of the list's display name of an item.
    virtual void GetDisplayText(DString& out, FolderTreeHandle handle);
    // Empty for the root; else the parent's path, '/' (not after the root)
    // and the text.
    virtual void GetPath(DString& out, FolderTreeHandle handle);
    // 0 for an item; a node's items plus its child nodes.
    virtual uint32_t GetChildCount(FolderTreeHandle handle);
    // A node's items first, then its child nodes; empty for an item or past the end.
    virtual FolderTreeHandle GetChild(FolderTreeHandle handle, uint32_t k);
    virtual VirtualArrayBase* GetList();
    // True for a node; the list's item flag for an item.
    virtual bool GetItemFlag(FolderTreeHandle handle);

    // Builds the tree again from the list (after items were added or removed).
    void Rebuild(VirtualArrayBase* list);
    // The node of a '/'-separated folder path below node; missing folders
    // are made. Names that differ only in case share one node, named as
    // first met.
    FolderTreeNode* FindOrAddFolder(FolderTreeNode* node, const char* folderPath);

    uint32_t GetItemCount() const { return m_itemCount; }

private:
    VirtualArrayBase* m_list;
    uint32_t m_itemCount = 0;
    FolderTreeNode m_root;
};
