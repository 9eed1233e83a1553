#pragma once
// The summary of every round-set file (display name, sort rank, round
// count), kept in "Roundsets.dat" in the working folder so that listing the
// sets does not read every set; a set in memory refreshes its summary
// whenever it is asked for. A summary holds for the file's size and time
// it was made from, and never for a set that did not read: such a set is
// read again (and so listed as damaged) at every start.
#include <cstdint>

#include "foundation/DString.h"
#include "foundation/NameIndex.h"
#include "objects/CObject.h"

class CRoundSet;
class RoundSetList;

class CRoundSetInfoCacheItem : public CObject
{
    DECLARE_CLASS(CRoundSetInfoCacheItem)
public:
    CRoundSetInfoCacheItem();
    ~CRoundSetInfoCacheItem() override;

    // From the set and its file; a set that does not read shows its file
    // name and no rounds, and is marked damaged. True when the summary
    // changed.
    bool Refresh(CRoundSet* set, const char* path);
    // The same with the file's size and time as the set's read found them.
    bool Refresh(CRoundSet* set, uint64_t fileSize, uint64_t fileTime);
    // Whether the summary no longer holds: the set did not read, or its file
    // has another size or time than when it was made.
    bool IsStale(const char* path) const;

    DString m_FileName; // the key: the set's item name (its folder too, for a player's set)
    DString m_DisplayName;
    int32_t m_SortRank = 0;
    uint32_t m_TotalRoundsInSet = 0;
    bool m_Damaged = false;
    uint32_t m_FileSize = 0;
    int64_t m_FileTime = 0;
    // Checked against its file (or made) in this run: the list's sorting
    // asks for summaries again and again.
    bool m_checked = false;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CRoundSetInfoCache : public CObject
{
    DECLARE_CLASS(CRoundSetInfoCache)
public:
    CRoundSetInfoCache();
    ~CRoundSetInfoCache() override;

    // Reads "Roundsets.dat"; one that is missing or does not read leaves
    // the cache empty, silently (the summaries are made again).
    void Load();
    // Through a temporary file; a read-only file is made writable first.
    bool Save();
    // Whether a summary was made or changed since the read (or the read
    // found no cache): what the exit save writes.
    bool HasChanges() const { return m_changed; }

    // The summary of the item at index of "Round Sets" (never null),
    // refreshed when that set is in memory.
    CRoundSetInfoCacheItem* GetInfoForRoundSet(uint32_t index);
    // The summary of that item name (case ignored); a new one is made from
    // the set, which is read when needed.
    CRoundSetInfoCacheItem* FindOrAddItem(const char* fileName);

    uint32_t GetItemCount() const { return m_RoundSetCount; }
    CRoundSetInfoCacheItem* GetItem(uint32_t index) const
    {
        return index < m_RoundSetCount ? m_RoundSets[index] : nullptr;
    }

private:
    static void RegisterProperties(CClassInfo& info);
    // As FindOrAddItem for the list's item at index (kNoIndex: none).
    CRoundSetInfoCacheItem* FindOrAddItemAt(const char* fileName, uint32_t index);
    static void RefreshFromFile(CRoundSetInfoCacheItem& item, RoundSetList& list, uint32_t index, const char* path);

    CRoundSetInfoCacheItem** m_RoundSets = nullptr;
    uint32_t m_RoundSetCount = 0;
    uint32_t m_RoundSetCapacity = 0;
    NameIndex m_byFileName;
    bool m_changed = false;
};

inline constexpr const char* kRoundSetInfoCacheFileName = "Roundsets.dat";

// The run's cache, read on first use; the exit save is registered after the read.
CRoundSetInfoCache& GetRoundSetInfoCache();
// The exit save: saves the cache and destroys it.
void SaveRoundSetInfoCache();
