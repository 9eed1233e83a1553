#pragma once
// The summary of every round-set file (display name, sort rank, round
// count), kept in "Roundsets.dat" in the working folder so that listing the
// sets does not read every set; a set in memory refreshes its summary
// whenever it is asked for.
#include <cstdint>

#include "foundation/DString.h"
#include "objects/CObject.h"

class CRoundSet;

class CRoundSetInfoCacheItem : public CObject
{
    DECLARE_CLASS(CRoundSetInfoCacheItem)
public:
    CRoundSetInfoCacheItem();
    ~CRoundSetInfoCacheItem() override;

    // From the set; a set that does not read shows its file name and no rounds.
    void Refresh(CRoundSet* set);

    DString m_FileName; // the key: the file-name part of the set's item name
    DString m_DisplayName;
    int32_t m_SortRank = 0;
    uint32_t m_TotalRoundsInSet = 0;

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

    // The summary of the item at index of "Round Sets" (never null),
    // refreshed when that set is in memory.
    CRoundSetInfoCacheItem* GetInfoForRoundSet(uint32_t index);
    // The summary of that file name (case ignored); a new one is made from
    // the set, which is read when needed.
    CRoundSetInfoCacheItem* FindOrAddItem(const char* fileName);

    uint32_t GetItemCount() const { return m_RoundSetCount; }
    CRoundSetInfoCacheItem* GetItem(uint32_t index) const
    {
        return index < m_RoundSetCount ? m_RoundSets[index] : nullptr;
    }

private:
    static void RegisterProperties(CClassInfo& info);

    CRoundSetInfoCacheItem** m_RoundSets = nullptr;
    uint32_t m_RoundSetCount = 0;
    uint32_t m_RoundSetCapacity = 0;
};

inline constexpr const char* kRoundSetInfoCacheFileName = "Roundsets.dat";

// The run's cache, read on first use; the exit save is registered after the read.
CRoundSetInfoCache& GetRoundSetInfoCache();
// The exit save: saves the cache and destroys it.
void SaveRoundSetInfoCache();
