#include "game/rounds/CRoundSetInfoCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/Path.h"
#include "foundation/Str.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/TestSeams.h"
#include "foundation/CFile.h"
#include "objects/CArrayProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CTimeProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/DataErrorPolicy.h"
#include "platform/Process.h"
#include "shell/GameBase.h"

namespace
{
constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
constexpr uint32_t kLoadFlags = kFileCompressed | kFileWholeInMemory | kFileNameAsIs;
// Thousands of summaries, made again whenever the file is lost: packed
// for speed, since the exit save waits on it.
constexpr uint32_t kSaveFlags = kFileCompressed | kFileNameAsIs | kFilePackFast;

CRoundSetInfoCache* g_cache = nullptr;
uint64_t g_lookups = 0;
} // namespace

uint64_t RoundSetInfoCache_GetLookupCount()
{
    return g_lookups;
}

// ---- CRoundSetInfoCacheItem ----------------------------------------------------------------------

IMPLEMENT_CLASS(CRoundSetInfoCacheItem, CObject, 1.0f, &CRoundSetInfoCacheItem::RegisterProperties);

void CRoundSetInfoCacheItem::RegisterProperties(CClassInfo& info)
{
    using I = CRoundSetInfoCacheItem;
    info.AddProperty(new CStringProperty("File Name", Member(&I::m_FileName), kShown, "", {}));
    info.AddProperty(new CStringProperty("Display Name", Member(&I::m_DisplayName), kShown, "", {}));
    info.AddProperty(new CIntProperty("Sort Rank", Member(&I::m_SortRank), kShown, 0, {}, 0, 0));
    info.AddProperty(new CUIntProperty("Total Rounds In Set", Member(&I::m_TotalRoundsInSet), kShown, 0, {}, 0, 0));
    info.AddProperty(new CBoolProperty("Damaged", Member(&I::m_Damaged), kShown, false, {}));
    info.AddProperty(new CUIntProperty("File Size", Member(&I::m_FileSize), kShown, 0, {}, 0, 0));
    info.AddProperty(new CTimeProperty("File Time", Member(&I::m_FileTime), kShown, 0, {}, 0, 0, 1));
}

namespace
{
// The size and write time of a set's file; 0, 0 when it does not open.
void StampOf(const char* path, uint32_t* size, int64_t* time)
{
    *size = 0;
    *time = 0;
    if (!path || !*path)
        return;
    // One look at the disk for a set's own file; a file the data's archives
    // hold is opened for its size.
    uint64_t diskSize = 0;
    uint64_t diskTime = 0;
    if (File_GetDiskStamp(path, &diskSize, &diskTime))
    {
        *size = uint32_t(std::min<uint64_t>(diskSize, UINT32_MAX));
        *time = int64_t(diskTime);
        return;
    }
    CFile file;
    if (file.Open(path, kFileRead))
        *size = file.GetSize();
}
} // namespace

CRoundSetInfoCacheItem::CRoundSetInfoCacheItem()
{
    ConstructOwnPropertyValues();
}

CRoundSetInfoCacheItem::~CRoundSetInfoCacheItem()
{
    DestructOwnPropertyValues();
}

bool CRoundSetInfoCacheItem::Refresh(CRoundSet* set, const char* path)
{
    uint32_t size = 0;
    int64_t time = 0;
    StampOf(path, &size, &time);
    return Refresh(set, size, uint64_t(time));
}

bool CRoundSetInfoCacheItem::Refresh(CRoundSet* set, uint64_t fileSize, uint64_t fileTime)
{
    const DString name = m_DisplayName;
    const int32_t rank = m_SortRank;
    const uint32_t rounds = m_TotalRoundsInSet;
    const bool damaged = m_Damaged;
    const uint32_t size = m_FileSize;
    const int64_t time = m_FileTime;
    m_FileSize = uint32_t(std::min<uint64_t>(fileSize, UINT32_MAX));
    m_FileTime = int64_t(fileTime);
    m_Damaged = set == nullptr;
    m_checked = true;
    if (!set)
    {
        m_DisplayName = Path_GetFileName(m_FileName.CStr());
        m_TotalRoundsInSet = 0;
    }
    else
    {
        set->GetDisplayName(&m_DisplayName);
        m_SortRank = set->m_SortRank;
        m_TotalRoundsInSet = set->GetRoundCount();
    }
    return name.Compare(m_DisplayName) != 0 || rank != m_SortRank || rounds != m_TotalRoundsInSet ||
           damaged != m_Damaged || size != m_FileSize || time != m_FileTime;
}

bool CRoundSetInfoCacheItem::IsStale(const char* path) const
{
    uint32_t size = 0;
    int64_t time = 0;
    StampOf(path, &size, &time);
    return m_Damaged || size != m_FileSize || time != m_FileTime;
}

// ---- CRoundSetInfoCache ----------------------------------------------------------------------------

IMPLEMENT_CLASS(CRoundSetInfoCache, CObject, 1.0f, &CRoundSetInfoCache::RegisterProperties);

void CRoundSetInfoCache::RegisterProperties(CClassInfo& info)
{
    using C = CRoundSetInfoCache;
    auto* item = new CObjectProperty("Round Set", BlockMember<CObject*>(), CRoundSetInfoCacheItem::SGetClassInfo(),
                                     kShown, CRoundSetInfoCacheItem::SGetClassInfo(), {});
    info.AddProperty(new CArrayProperty("Round Sets", Member(&C::m_RoundSetCount), Member(&C::m_RoundSetCapacity),
                                        Member(&C::m_RoundSets), "m_RoundSets", false, item, kShown));
}

CRoundSetInfoCache::CRoundSetInfoCache()
{
    ConstructOwnPropertyValues();
}

CRoundSetInfoCache::~CRoundSetInfoCache()
{
    DestructOwnPropertyValues();
}

void CRoundSetInfoCache::Load()
{
    ScopedDataErrorsFailRead tolerant;
    m_changed = false;
    if (!LoadFromFile(kRoundSetInfoCacheFileName, kLoadFlags))
    {
        ResetToDefaults(); // nothing of a damaged file stays
        m_changed = true;
    }
}

bool CRoundSetInfoCache::Save()
{
    if (File_IsReadOnly(kRoundSetInfoCacheFileName))
        File_SetReadOnly(kRoundSetInfoCacheFileName, false);
    return SaveToFile(kRoundSetInfoCacheFileName, kSaveFlags);
}

CRoundSetInfoCacheItem* CRoundSetInfoCache::GetInfoForRoundSet(uint32_t index)
{
    ++g_lookups;
    RoundSetList& list = GetRoundSetList();
    if (list.GetCount() == 0)
        return FindOrAddItem("");
    if (index >= list.GetCount())
        index = 0;
    // Keyed by the item's whole name: a player's set may bear a game's set's
    // file name, and must not show that set's figures.
    CRoundSetInfoCacheItem* item = FindOrAddItemAt(list.GetItemName(index), index);
    if (item && list.IsItemLoaded(index))
    {
        DString path;
        list.GetItemPath(index, &path);
        if (item->Refresh(list.GetAt(index), path.CStr()))
            m_changed = true;
    }
    return item;
}

CRoundSetInfoCacheItem* CRoundSetInfoCache::FindOrAddItem(const char* fileName)
{
    RoundSetList& list = GetRoundSetList();
    return FindOrAddItemAt(fileName, *fileName ? list.FindOrReportMissing(fileName, VirtualArrayBase::kNoIndex)
                                               : VirtualArrayBase::kNoIndex);
}

CRoundSetInfoCacheItem* CRoundSetInfoCache::FindOrAddItemAt(const char* fileName, uint32_t index)
{
    RoundSetList& list = GetRoundSetList();
    // The set's file: what its summary was made from.
    DString path;
    if (index != VirtualArrayBase::kNoIndex)
        list.GetItemPath(index, &path);
    const uint32_t at = m_byFileName.Find(fileName, m_RoundSets, m_RoundSetCount, [this](uint32_t i) {
        // An empty slot bears no name a search can give.
        return m_RoundSets[i] ? m_RoundSets[i]->m_FileName.CStr() : "\n";
    });
    if (at < m_RoundSetCount && m_RoundSets[at])
    {
        CRoundSetInfoCacheItem* found = m_RoundSets[at];
        if (index != VirtualArrayBase::kNoIndex && !found->m_checked)
        {
            if (found->IsStale(path.CStr()))
            {
                RefreshFromFile(*found, list, index, path.CStr());
                m_changed = true;
            }
            found->m_checked = true;
        }
        return found;
    }

    auto* item = new CRoundSetInfoCacheItem;
    item->ResetToDefaults();
    item->m_FileName = fileName;
    if (index != VirtualArrayBase::kNoIndex)
        RefreshFromFile(*item, list, index, path.CStr());
    static CArrayProperty& array = *static_cast<CArrayProperty*>(SGetClassInfo()->FindProperty("Round Sets", nullptr));
    CObject* self = this;
    auto* slot = static_cast<CObject**>(array.AppendElement(self));
    if (!slot)
    {
        delete item;
        return nullptr;
    }
    delete *slot;
    *slot = item;
    m_byFileName.Added(fileName, m_RoundSets, m_RoundSetCount - 1);
    m_changed = true;
    return item;
}

void CRoundSetInfoCache::RefreshFromFile(CRoundSetInfoCacheItem& item, RoundSetList& list, uint32_t index,
                                         const char* path)
{
    // A set read only for its summary goes again: a list of thousands of
    // sets would otherwise keep every one of them in memory.
    const bool wasLoaded = list.IsItemLoaded(index);
    CRoundSet* set = list.GetAt(index);
    // A player's set read just now brought its file's size and time along.
    uint64_t size = 0;
    uint64_t time = 0;
    if (!wasLoaded && list.GetReadStamp(path, &size, &time))
        item.Refresh(set, size, time);
    else
        item.Refresh(set, path);
    if (!wasLoaded)
        list.Unload(index);
}

// ---- the run's cache -------------------------------------------------------------------------------

CRoundSetInfoCache& GetRoundSetInfoCache()
{
    if (!g_cache)
    {
        g_cache = new CRoundSetInfoCache;
        g_cache->Load();
        std::atexit(SaveRoundSetInfoCache);
        Process_AddAbruptExitSave(SaveRoundSetInfoCache); // a lost display skips the atexit handlers
    }
    return *g_cache;
}

void SaveRoundSetInfoCache()
{
    if (!g_cache)
        return;
    // Thousands of summaries are not written again when none changed, nor
    // on a quit that must not wait: the next look at the list makes them.
    if (g_cache->HasChanges() && !IsQuittingAtOnce())
        g_cache->Save();
    delete g_cache;
    g_cache = nullptr;
}
