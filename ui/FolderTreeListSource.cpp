/*
 * Presents a folder tree to list boxes through plain numbers. BuildTable numbers the folders after
 * the items, ToHandle turns an id into a tree handle and ToId turns the tree's answer back into an
 * id. The queries go through these two, so the item count, the node vector and the id map must
 * change together.
 */
#include "ui/FolderTreeListSource.h"

FolderTreeListSource::FolderTreeListSource(VirtualArrayFolderTree* tree) : m_tree(tree)
{
    BuildTable();
}

void FolderTreeListSource::Rebuild(VirtualArrayBase* list)
{
    // The tree goes first, since BuildTable reads its item count and walks its nodes. Folder ids
    // from before are numbered afresh.
    if (m_tree)
        m_tree->Rebuild(list);
    BuildTable();
}

void FolderTreeListSource::BuildTable()
{
    m_nodes.clear();
    m_nodeIds.clear();
    // Fixed before any node is added, because folder ids are offsets from it.
    m_itemCount = m_tree ? m_tree->GetItemCount() : 0;
    if (m_tree)
        AddNodes(m_tree->GetRoot().GetNode());
}

void FolderTreeListSource::AddNodes(FolderTreeNode* node)
{
    // A folder already numbered keeps its id and is not walked again, so the vector and the map
    // hold it once.
    if (!node || m_nodeIds.count(node))
        return;
    // With 10 items the root gets id 10 and the next folder 11; ToHandle(11) then reads
    // m_nodes[1].
    m_nodeIds.emplace(node, m_itemCount + uint32_t(m_nodes.size()));
    m_nodes.push_back(node);
    for (uint32_t i = 0; i < node->children.GetCount(); ++i)
        AddNodes(node->children[i]);
}

FolderTreeHandle FolderTreeListSource::ToHandle(uint32_t id)
{
    if (id < m_itemCount)
        return FolderTreeHandle::Item(id);
    if (id == kNoItem || id - m_itemCount >= m_nodes.size())
        return FolderTreeHandle();
    return FolderTreeHandle::Node(m_nodes[id - m_itemCount]);
}

uint32_t FolderTreeListSource::ToId(FolderTreeHandle handle)
{
    if (handle.IsItem())
        return handle.GetItem() < m_itemCount ? handle.GetItem() : kNoItem;
    FolderTreeNode* node = handle.GetNode();
    if (!node)
        return kNoItem;
    auto found = m_nodeIds.find(node);
    if (found == m_nodeIds.end())
    {
        // The tree made a folder after the table was built: it is numbered
        // after the others, so the ids rows hold stay valid.
        AddNodes(node);
        found = m_nodeIds.find(node);
    }
    return found == m_nodeIds.end() ? kNoItem : found->second;
}

uint32_t FolderTreeListSource::GetRoot()
{
    return m_tree ? ToId(m_tree->GetRoot()) : kNoItem;
}

uint32_t FolderTreeListSource::GetParent(uint32_t id)
{
    const FolderTreeHandle handle = ToHandle(id);
    return m_tree && !handle.IsEmpty() ? ToId(m_tree->GetParent(handle)) : kNoItem;
}

void FolderTreeListSource::GetName(DString& out, uint32_t id)
{
    out.Clear();
    const FolderTreeHandle handle = ToHandle(id);
    if (m_tree && !handle.IsEmpty())
        m_tree->GetText(out, handle);
}

void FolderTreeListSource::GetDisplayText(DString& out, uint32_t id)
{
    out.Clear();
    const FolderTreeHandle handle = ToHandle(id);
    if (m_tree && !handle.IsEmpty())
        m_tree->GetDisplayText(out, handle);
}

uint32_t FolderTreeListSource::GetChildCount(uint32_t id)
{
    const FolderTreeHandle handle = ToHandle(id);
    return m_tree && !handle.IsEmpty() ? m_tree->GetChildCount(handle) : 0;
}

uint32_t FolderTreeListSource::GetChild(uint32_t parent, uint32_t index)
{
    const FolderTreeHandle handle = ToHandle(parent);
    return m_tree && !handle.IsEmpty() ? ToId(m_tree->GetChild(handle, index)) : kNoItem;
}

VirtualArrayBase* FolderTreeListSource::GetList()
{
    return m_tree ? m_tree->GetList() : nullptr;
}

bool FolderTreeListSource::IsSelectable(uint32_t id)
{
    const FolderTreeHandle handle = ToHandle(id);
    // Ids that name nothing count as selectable; just a tree entry whose flag is off is refused.
    return !m_tree || handle.IsEmpty() || m_tree->GetItemFlag(handle);
}
