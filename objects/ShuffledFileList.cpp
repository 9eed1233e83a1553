/*
 * Fills a list from a file search and deals its names one at a time. The entries stay where they
 * are; m_order holds their indices in playing order, m_position is the next slot in it, and
 * m_lastPick is the entry dealt last. Fill resets all three and applies the mode, then NextName
 * advances and starts a new round at the end. The path buffer and the sorting list are shared by
 * all lists without a lock.
 */
#include "objects/ShuffledFileList.h"

#include <algorithm>
#include <cstring>

#include "foundation/R250Random.h"
#include "foundation/Str.h"
#include "objects/VirtualArrayFolderTree.h"

namespace
{

// Set only while a caller's comparison sorts, because that function receives bare indices and
// needs the list to look them up.
ShuffledFileList* s_sortingList = nullptr;

// Names of the paths handed out, shared by every list.
char s_pathBuffer[kFilePathLimit];

} // namespace

// Collects the entries of a fill, rejecting names held already.
class ShuffledFileListReceiver : public FileListReceiver
{
public:
    explicit ShuffledFileListReceiver(ShuffledFileList& list) : m_list(list) {}
    uint32_t GetCount() override { return m_list.GetCount(); }
    void AddFile(const char* name, const FileListInfo* info) override
    {
        auto* entry = new ShuffledFileEntry;
        if (entry)
        {
            entry->name = name;
            entry->size = info ? info->size : 0;
        }
        m_list.AppendEntry(entry);
    }
    bool IsExcluded(const char* name) override { return m_list.HoldsName(name); }

private:
    ShuffledFileList& m_list;
};

ShuffledFileList::~ShuffledFileList()
{
    delete m_folderTree;
}

ShuffledFileList* ShuffledFileList::GetSortingList()
{
    return s_sortingList;
}

VirtualArrayFolderTree* ShuffledFileList::GetFolderTree()
{
    return m_folderTree;
}

uint32_t ShuffledFileList::Fill(const FileSearchSpec& spec, uint32_t mode, ShuffledFileCompare compare, uint32_t flags)
{
    DeleteEntries();
    m_order.clear();
    m_position = 0xFFFFFFFFu;
    // No entry has this index, so the first shuffle after a fill accepts whatever order comes out.
    m_lastPick = 0xFFFFFFFFu;
    m_mode = mode;
    if (!Path_Combine(m_folder, "", spec.GetFolder(), sizeof m_folder))
    {
        m_folder[0] = 0;
        return 0;
    }
    ShuffledFileListReceiver receiver(*this);
    File_EnumerateFiles(receiver, spec, flags);
    // Names are cut down to the part below the folder, which MakePath puts back in front.
    for (uint32_t i = 0; i < m_entries.GetCount(); ++i)
        m_entries[i]->name.RemovePrefixText(m_folder);
    m_order.resize(m_entries.GetCount());
    for (uint32_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    // The two sorted modes leave m_position past the end, and the first NextName then wraps it to
    // 0.
    switch (mode)
    {
    case kInOrder: m_position = 0; break;
    case kShuffled: Shuffle(); break;
    case kByName:
        std::stable_sort(m_order.begin(), m_order.end(), [this](uint32_t a, uint32_t b) {
            return Str_CompareNoCase(m_entries[a]->name.CStr(), m_entries[b]->name.CStr()) < 0;
        });
        break;
    case kByComparison:
        if (compare)
        {
            s_sortingList = this;
            std::stable_sort(m_order.begin(), m_order.end(),
                             [compare](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
            s_sortingList = nullptr;
        }
        break;
    default: break;
    }
    delete m_folderTree;
    m_folderTree = new VirtualArrayFolderTree(this);
    return GetCount();
}

// Starts again from the plain order and swaps each slot with a random one. If entry 2 was dealt
// last, the order 2, 0, 1 is thrown away and 0, 2, 1 is kept. The count test is essential: a list
// of one could never satisfy the condition and would loop forever.
void ShuffledFileList::Shuffle()
{
    m_position = 0;
    const uint32_t count = uint32_t(m_order.size());
    do
    {
        for (uint32_t i = 0; i < count; ++i)
            m_order[i] = i;
        for (uint32_t i = 0; i < count; ++i)
            std::swap(m_order[i], m_order[AmbientRandom.NextInt(count)]);
    } while (count >= 2 && m_order[0] == m_lastPick);
}

const char* ShuffledFileList::NextName(const char* preferred)
{
    const uint32_t count = uint32_t(m_order.size());
    if (count == 0)
        return nullptr;
    // True both after a full round and for the starting value 0xFFFFFFFF.
    if (m_position >= count)
    {
        if (m_mode == kShuffled)
            Shuffle();
        else
            m_position = 0;
    }
    if (preferred)
    {
        // Find gives the entry's index, while slot is where that index stands in the playing
        // order.
        const uint32_t index = Find(preferred, kNoIndex);
        const auto slot = std::find(m_order.begin(), m_order.end(), index);
        if (index != kNoIndex && slot != m_order.end())
        {
            uint32_t from = uint32_t(slot - m_order.begin());
            // Removing an earlier slot shifts the rest down, so the position moves with them. With
            // order 4, 1, 3, 0, 2, position 2 and entry 4 preferred, the position becomes 1 and
            // the order 1, 4, 3, 0, 2; 4 is dealt and 3 follows. Without the decrement, 3 would be
            // skipped.
            if (from < m_position)
                --m_position;
            m_order.erase(m_order.begin() + from);
            m_order.insert(m_order.begin() + m_position, index);
        }
    }
    m_lastPick = m_order[m_position++];
    return m_entries[m_lastPick]->name.CStr();
}

const char* ShuffledFileList::NextPath(const char* preferred)
{
    const char* name = NextName(preferred);
    return name ? MakePath(name) : nullptr;
}

const char* ShuffledFileList::GetName(uint32_t index)
{
    return GetItemName(index);
}

const char* ShuffledFileList::GetPath(uint32_t index)
{
    const char* name = GetName(index);
    return name ? MakePath(name) : nullptr;
}

const char* ShuffledFileList::GetCurrentName()
{
    // m_lastPick is an entry index, not a slot, so a reshuffle does not change the current name.
    return GetItemName(m_lastPick);
}

const char* ShuffledFileList::MakePath(const char* name)
{
    // A path that does not fit becomes an empty string, not null, so callers of NextPath and
    // GetPath must check for both.
    if (!Path_Combine(s_pathBuffer, m_folder, name, sizeof s_pathBuffer))
        s_pathBuffer[0] = 0;
    return s_pathBuffer;
}
