#pragma once
// A named list filled from a file search that deals its names in random (or
// sorted) order without immediate repeats: music and demo files.
#include <cstdint>
#include <vector>

#include "foundation/DString.h"
#include "foundation/FileEnumeration.h"
#include "foundation/Path.h"
#include "foundation/PoolAllocated.h"
#include "objects/NamedEntryList.h"

class VirtualArrayFolderTree;

// Compares two entries of the list being sorted by their indices; the list
// is ShuffledFileList::GetSortingList() during the sort.
using ShuffledFileCompare = int (*)(uint32_t a, uint32_t b);

struct ShuffledFileEntry : PoolAllocated
{
    DString name;
    uint32_t size = 0;
};

class ShuffledFileList : public NamedEntryList<ShuffledFileEntry>
{
public:
    enum Mode : uint32_t
    {
        kInOrder = 0,
        kShuffled = 1,
        kByName = 2,
        kByComparison = 3
    };

    ShuffledFileList() = default;
    ~ShuffledFileList() override;

    VirtualArrayFolderTree* GetFolderTree() override;

    // Lists the files of the search (names relative to its folder) and orders them
    // by the mode; returns the count. A folder too long to keep fills nothing.
    uint32_t Fill(const FileSearchSpec& spec, uint32_t mode, ShuffledFileCompare compare, uint32_t flags);
    // The next name to play; preferred (when the list has it) is dealt now
    // and the old order continues after it. Null when the list is empty.
    const char* NextName(const char* preferred);
    // The same joined to the folder, in a buffer shared by all lists (valid
    // until the next such call).
    const char* NextPath(const char* preferred);
    const char* GetName(uint32_t index);
    const char* GetPath(uint32_t index);
    // The last name dealt; null before the first.
    const char* GetCurrentName();
    const char* MakePath(const char* name);
    // A new random order whose first name is not the last one dealt.
    void Shuffle();

    const char* GetSearchFolder() const { return m_folder; }
    const std::vector<uint32_t>& GetOrder() const { return m_order; }
    static ShuffledFileList* GetSortingList();

private:
    friend class ShuffledFileListReceiver;

    char m_folder[kFilePathLimit] = "";
    std::vector<uint32_t> m_order;
    uint32_t m_position = 0xFFFFFFFFu;
    uint32_t m_lastPick = 0xFFFFFFFFu;
    uint32_t m_mode = kInOrder;
    VirtualArrayFolderTree* m_folderTree = nullptr;
};
