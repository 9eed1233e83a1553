/*
 * Turns the flat, '/'-separated names of a list into folder nodes and answers an editor's
 * questions about them through handles. Rebuild makes one pass over the list and files each index
 * under the node of its folder, creating nodes on the way. The tree keeps indices rather than
 * names, so names and flags are read from the list at each call, and Rebuild must follow a change
 * of the list's items or their order.
 */
#include "objects/VirtualArrayFolderTree.h"

#include <cstring>

#include "foundation/Path.h"
#include "foundation/Str.h"
#include "objects/VirtualArrayBase.h"

namespace
{

// Each delete runs the child's destructor, which comes back here, so a whole subtree goes. The
// array is emptied as well because Rebuild goes on using the root.
void DeleteChildren(FolderTreeNode& node)
{
    for (uint32_t i = 0; i < node.children.GetCount(); ++i)
        delete node.children[i];
    node.children.Clear();
}

// The name's folder part without its last '/', or null for a name without one.
bool FolderPart(const char* name, DString& folder)
{
    const char* slash = name ? std::strrchr(name, '/') : nullptr;
    if (!slash)
        return false;
    // "Fonts/Latin/Arial" gives "Fonts/Latin". When there is no '/', folder keeps its former
    // content, so callers read it only after true.
    folder.AssignBytes(name, unsigned(slash - name));
    return true;
}

} // namespace

FolderTreeNode::~FolderTreeNode()
{
    DeleteChildren(*this);
}

VirtualArrayFolderTree::VirtualArrayFolderTree(VirtualArrayBase* list) : m_list(list)
{
    Rebuild(list);
}

VirtualArrayFolderTree::~VirtualArrayFolderTree() = default;

void VirtualArrayFolderTree::Rebuild(VirtualArrayBase* list)
{
    m_list = list;
    // Handles to nodes below the root are dead after this; the root is a member and keeps its
    // address.
    DeleteChildren(m_root);
    m_root.items.Clear();
    m_itemCount = 0;
    m_root.name.Clear();
    if (!list)
        return;
    // A list that builds its tree while enumerating is called back here, so it must already count
    // as enumerated, or it would enumerate again.
    m_itemCount = list->GetCount();
    list->GetListName(&m_root.name);
    DString folder;
    for (uint32_t i = 0; i < m_itemCount; ++i)
    {
        FolderTreeNode* node =
            FolderPart(list->GetItemName(i), folder) ? FindOrAddFolder(&m_root, folder.CStr()) : &m_root;
        node->items.Add(i);
    }
}

FolderTreeNode* VirtualArrayFolderTree::FindOrAddFolder(FolderTreeNode* node, const char* folderPath)
{
    const char* path = folderPath ? folderPath : "";
    while (node && *path)
    {
        const char* slash = std::strchr(path, '/');
        // "./Rounds" (the designer's own items) is one folder, not "."
        // holding "Rounds".
        if (slash == path + 1 && path[0] == '.')
            slash = std::strchr(slash + 1, '/');
        // For "./Rounds/Play" the first pass takes 8 characters, "./Rounds", and the next one
        // "Play".
        const size_t length = slash ? size_t(slash - path) : std::strlen(path);
        FolderTreeNode* found = nullptr;
        for (uint32_t i = 0; i < node->children.GetCount() && !found; ++i)
        {
            FolderTreeNode* child = node->children[i];
            // The path is not terminated after this segment, so lengths are compared first;
            // otherwise "Font" would match a folder "Fonts".
            if (child->name.GetLength() == length && Str_CompareNoCaseN(child->name.CStr(), path, length) == 0)
                found = child;
        }
        if (!found)
        {
            found = new FolderTreeNode;
            if (!found)
                return nullptr;
            found->name.AssignBytes(path, unsigned(length));
            found->parent = node;
            // Until the parent's array holds the node nothing else would free it, hence the delete
            // on failure.
            if (!node->children.Add(found))
            {
                delete found;
                return nullptr;
            }
        }
        node = found;
        path = slash ? slash + 1 : path + length;
    }
    return node;
}

FolderTreeHandle VirtualArrayFolderTree::GetRoot()
{
    return FolderTreeHandle::Node(&m_root);
}

FolderTreeHandle VirtualArrayFolderTree::GetParent(FolderTreeHandle handle)
{
    // The root's parent is null, which makes the empty handle, so a walk upwards ends there.
    if (FolderTreeNode* node = handle.GetNode())
        return FolderTreeHandle::Node(node->parent);
    if (!handle.IsItem() || !m_list)
        return FolderTreeHandle();
    DString folder;
    if (!FolderPart(m_list->GetItemName(handle.GetItem()), folder))
        return GetRoot();
    return FolderTreeHandle::Node(FindOrAddFolder(&m_root, folder.CStr()));
}

void VirtualArrayFolderTree::GetText(DString& out, FolderTreeHandle handle)
{
    if (FolderTreeNode* node = handle.GetNode())
        out = node->name;
    else if (handle.IsItem() && m_list)
        out = Path_GetFileName(m_list->GetItemName(handle.GetItem()));
    else
        out.Clear();
}

void VirtualArrayFolderTree::GetDisplayText(DString& out, FolderTreeHandle handle)
{
    if (!handle.IsItem() || !m_list)
    {
        GetText(out, handle);
        return;
    }
    DString display;
    m_list->GetItemDisplayName(&display, handle.GetItem());
    out = Path_GetFileName(display.CStr());
}

// Recurses to the topmost folder and appends on the way back: "Fonts", then "/", then "Arial".
// Folder names come from the nodes, so their case may differ from the item's own name.
void VirtualArrayFolderTree::GetPath(DString& out, FolderTreeHandle handle)
{
    out.Clear();
    if (handle.IsEmpty() || handle == GetRoot())
        return;
    const FolderTreeHandle parent = GetParent(handle);
    if (!parent.IsEmpty() && !(parent == GetRoot()))
    {
        GetPath(out, parent);
        out += "/";
    }
    DString text;
    GetText(text, handle);
    out += text;
}

uint32_t VirtualArrayFolderTree::GetChildCount(FolderTreeHandle handle)
{
    const FolderTreeNode* node = handle.GetNode();
    return node ? node->items.GetCount() + node->children.GetCount() : 0;
}

FolderTreeHandle VirtualArrayFolderTree::GetChild(FolderTreeHandle handle, uint32_t k)
{
    FolderTreeNode* node = handle.GetNode();
    if (!node)
        return FolderTreeHandle();
    if (k < node->items.GetCount())
        return FolderTreeHandle::Item(node->items[k]);
    // With 3 items and 2 folders, k = 4 becomes 1, the second folder, and k = 5 becomes 2, past
    // the end.
    k -= node->items.GetCount();
    return k < node->children.GetCount() ? FolderTreeHandle::Node(node->children[k]) : FolderTreeHandle();
}

VirtualArrayBase* VirtualArrayFolderTree::GetList()
{
    return m_list;
}

bool VirtualArrayFolderTree::GetItemFlag(FolderTreeHandle handle)
{
    if (handle.IsItem() && m_list)
        return m_list->GetItemFlag(handle.GetItem());
    return true;
}
