#pragma once
// What has gone through one message stream in one direction: for each named
// list (by list id) the announced item count and, per item index, whether
// its name was sent (writer) or which local item it names (reader).
#include <cstdint>

#include "foundation/PoolAllocated.h"
#include "foundation/PoolArray.h"
#include "objects/MessageListener.h"

class VirtualArrayBase;

struct StreamListEntry : PoolAllocated
{
    // -1: the item's name has not gone through; reader: the local index;
    // writer: 0 (sent).
    PoolArray<int32_t> values;
    VirtualArrayBase* list = nullptr;
};

class StreamItemTable : public MessageListener, public PoolAllocated
{
public:
    StreamItemTable() = default;
    ~StreamItemTable() override;

    // True when the list was announced (an entry for its id that is this
    // list's: ids of destroyed lists are given out again).
    bool HasList(VirtualArrayBase* list);
    // Records the list with count unknown items; false when memory is short.
    bool AddList(VirtualArrayBase* list, uint32_t count);
    uint32_t GetListCount(VirtualArrayBase* list);
    // Indices outside the announced count are never looked up: they count
    // as known and map to 0.
    bool IsItemKnown(VirtualArrayBase* list, uint32_t index);
    void MarkItemKnown(VirtualArrayBase* list, uint32_t index);
    // Maps the stream index to the list's item of that name (the list's
    // named search); false when the list has none.
    bool SetItemMapping(VirtualArrayBase* list, uint32_t index, const char* name);
    // 0 while the index is unmapped.
    uint32_t GetLocalIndex(VirtualArrayBase* list, uint32_t index);
    // Forgets every list.
    void Clear();
    // An item added to any named list may shift indices: forget every list.
    bool HandleMessage(CMessage& message) override;

private:
    StreamListEntry* FindEntry(VirtualArrayBase* list);

    PoolArray<StreamListEntry*> m_entries;
};
