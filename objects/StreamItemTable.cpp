/*
 * Keeps an array of entries indexed by list id, each holding one value per stream index of that
 * list. AddList has to come first: until it has stored an entry, marking and mapping leave the
 * table unchanged. The lookups go through FindEntry, which also compares the list pointer, so an
 * entry left behind by another list under a reused id reads as not announced.
 */
#include "objects/StreamItemTable.h"

#include "objects/CoreMessages.h"
#include "objects/VirtualArrayBase.h"

StreamItemTable::~StreamItemTable()
{
    Clear();
    m_entries.Free();
}

StreamListEntry* StreamItemTable::FindEntry(VirtualArrayBase* list)
{
    const uint32_t id = list->GetListId();
    StreamListEntry* entry = id < m_entries.GetCount() ? m_entries[id] : nullptr;
    return entry && entry->list == list ? entry : nullptr;
}

bool StreamItemTable::HasList(VirtualArrayBase* list)
{
    return FindEntry(list) != nullptr;
}

bool StreamItemTable::AddList(VirtualArrayBase* list, uint32_t count)
{
    const uint32_t id = list->GetListId();
    // Pads with null slots until id is a valid position: with 2 slots and id 5, four nulls are
    // added.
    while (m_entries.GetCount() <= id)
        if (!m_entries.Add(nullptr))
            return false;
    StreamListEntry* entry = new StreamListEntry;
    if (!entry)
        return false;
    entry->list = list;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!entry->values.Add(-1))
        {
            delete entry;
            return false;
        }
    }
    // The old entry goes only once the new one is completely filled, so a failed AddList leaves it
    // in place. Deleting a null slot does nothing.
    delete m_entries[id];
    m_entries[id] = entry;
    return true;
}

uint32_t StreamItemTable::GetListCount(VirtualArrayBase* list)
{
    StreamListEntry* entry = FindEntry(list);
    return entry ? entry->values.GetCount() : 0;
}

bool StreamItemTable::IsItemKnown(VirtualArrayBase* list, uint32_t index)
{
    StreamListEntry* entry = FindEntry(list);
    // A list without an entry also answers true, so only HasList tells it apart from a list whose
    // item is known.
    return !entry || index >= entry->values.GetCount() || entry->values[index] != -1;
}

void StreamItemTable::MarkItemKnown(VirtualArrayBase* list, uint32_t index)
{
    StreamListEntry* entry = FindEntry(list);
    if (entry && index < entry->values.GetCount())
        entry->values[index] = 0;
}

bool StreamItemTable::SetItemMapping(VirtualArrayBase* list, uint32_t index, const char* name)
{
    // kNoIndex as the hint means no hint. The result tells whether the list has the name, not
    // whether a mapping was stored.
    const uint32_t local = list->Find(name, VirtualArrayBase::kNoIndex);
    if (local == VirtualArrayBase::kNoIndex)
        return false;
    StreamListEntry* entry = FindEntry(list);
    if (entry && index < entry->values.GetCount())
        entry->values[index] = int32_t(local);
    return true;
}

uint32_t StreamItemTable::GetLocalIndex(VirtualArrayBase* list, uint32_t index)
{
    StreamListEntry* entry = FindEntry(list);
    // 0 is also a real local index; IsItemKnown tells the two cases apart.
    if (!entry || index >= entry->values.GetCount() || entry->values[index] == -1)
        return 0;
    return uint32_t(entry->values[index]);
}

void StreamItemTable::Clear()
{
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
    {
        delete m_entries[i];
        // The slots stay, set to null, so later lookups by id find no entry and a second Clear
        // deletes nothing twice.
        m_entries[i] = nullptr;
    }
}

bool StreamItemTable::HandleMessage(CMessage& message)
{
    if (message.GetTypeId() != CItemAddedToVirtualArrayMessage::TypeId())
        return false;
    Clear();
    return true;
}
