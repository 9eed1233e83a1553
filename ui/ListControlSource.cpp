/*
 * Builds slash-separated paths for tree sources and adapts a named list to the same interface. The
 * adapter treats kNoItem as the root and list indices as ids, with ReadText serving both kinds of
 * text. Without a list it gives empty texts and no children.
 */
#include "ui/ListControlSource.h"

#include <cstddef>
#include <vector>

#include "objects/VirtualArrayBase.h"

void ListControlSource::GetPath(DString& out, uint32_t id)
{
    out.Clear();
    const uint32_t root = GetRoot();
    // The names from the item up to the root; a source whose parents run in
    // a circle ends after as many steps as any real tree could need.
    std::vector<uint32_t> chain;
    for (uint32_t walk = id; walk != root && walk != kNoItem && chain.size() < 4096; walk = GetParent(walk))
        chain.push_back(walk);
    DString name;
    // Runs backwards, as the chain starts at the item: ids 7 ("b") and 5 ("a") give "a/b". The
    // root's own chain is empty.
    for (size_t i = chain.size(); i-- > 0;)
    {
        GetName(name, chain[i]);
        if (i + 1 < chain.size())
            out += "/";
        out += name;
    }
}

bool ListControlAdapter::Holds(uint32_t id)
{
    return m_list && id < m_list->GetCount();
}

void ListControlAdapter::ReadText(DString& out, uint32_t id, bool display)
{
    out.Clear();
    if (!m_list)
        return;
    if (id == kNoItem)
        m_list->GetListName(&out);
    else if (Holds(id) && display)
        m_list->GetItemDisplayName(&out, id);
    else if (Holds(id))
        m_list->GetNameAt(&out, id);
}

void ListControlAdapter::GetName(DString& out, uint32_t id)
{
    ReadText(out, id, false);
}

void ListControlAdapter::GetDisplayText(DString& out, uint32_t id)
{
    ReadText(out, id, true);
}

uint32_t ListControlAdapter::GetChildCount(uint32_t id)
{
    return id == kNoItem && m_list ? m_list->GetCount() : 0;
}

uint32_t ListControlAdapter::GetChild(uint32_t parent, uint32_t index)
{
    // The index is not checked against the count; an id past the end reads as empty text.
    return parent == kNoItem ? index : kNoItem;
}

bool ListControlAdapter::IsSelectable(uint32_t id)
{
    return !Holds(id) || m_list->GetItemFlag(id);
}
