#include "game/rounds/CRoundSetInfoCache.h"

#include <cstdlib>

#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/Path.h"
#include "foundation/Str.h"
#include "game/rounds/CRoundSet.h"
#include "objects/CArrayProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/DataErrorPolicy.h"
#include "platform/Process.h"

namespace
{
constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
constexpr uint32_t kLoadFlags = kFileCompressed | kFileWholeInMemory | kFileNameAsIs;
constexpr uint32_t kSaveFlags = kFileCompressed | kFileNameAsIs;

CRoundSetInfoCache* g_cache = nullptr;
} // namespace

// ---- CRoundSetInfoCacheItem ----------------------------------------------------------------------

IMPLEMENT_CLASS(CRoundSetInfoCacheItem, CObject, 1.0f, &CRoundSetInfoCacheItem::RegisterProperties);

void CRoundSetInfoCacheItem::RegisterProperties(CClassInfo& info)
{
    using I = CRoundSetInfoCacheItem;
    info.AddProperty(new CStringProperty("File Name", Member(&I::m_FileName), kShown, "", {}));
    info.AddProperty(new CStringProperty("Display Name", Member(&I::m_DisplayName), kShown, "", {}));
    info.AddProperty(new CIntProperty("Sort Rank", Member(&I::m_SortRank), kShown, 0, {}, 0, 0));
    info.AddProperty(new CUIntProperty("Total Rounds In Set", Member(&I::m_TotalRoundsInSet), kShown, 0, {}, 0, 0));
}

CRoundSetInfoCacheItem::CRoundSetInfoCacheItem()
{
    ConstructOwnPropertyValues();
}

CRoundSetInfoCacheItem::~CRoundSetInfoCacheItem()
{
    DestructOwnPropertyValues();
}

void CRoundSetInfoCacheItem::Refresh(CRoundSet* set)
{
    if (!set)
    {
        m_DisplayName = m_FileName;
        m_TotalRoundsInSet = 0;
        return;
    }
    set->GetDisplayName(&m_DisplayName);
    m_SortRank = set->m_SortRank;
    m_TotalRoundsInSet = set->GetRoundCount();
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
    if (!LoadFromFile(kRoundSetInfoCacheFileName, kLoadFlags))
        ResetToDefaults(); // nothing of a damaged file stays
}

bool CRoundSetInfoCache::Save()
{
    if (File_IsReadOnly(kRoundSetInfoCacheFileName))
        File_SetReadOnly(kRoundSetInfoCacheFileName, false);
    return SaveToFile(kRoundSetInfoCacheFileName, kSaveFlags);
}

CRoundSetInfoCacheItem* CRoundSetInfoCache::GetInfoForRoundSet(uint32_t index)
{
    RoundSetList& list = GetRoundSetList();
    if (list.GetCount() == 0)
        return FindOrAddItem("");
    if (index >= list.GetCount())
        index = 0;
    CRoundSetInfoCacheItem* item = FindOrAddItem(Path_GetFileName(list.GetItemName(index)));
    if (list.IsItemLoaded(index))
        item->Refresh(list.GetAt(index));
    return item;
}

CRoundSetInfoCacheItem* CRoundSetInfoCache::FindOrAddItem(const char* fileName)
{
    for (uint32_t i = 0; i < m_RoundSetCount; ++i)
        if (m_RoundSets[i] && Str_CompareNoCase(m_RoundSets[i]->m_FileName.CStr(), fileName) == 0)
            return m_RoundSets[i];

    auto* item = new CRoundSetInfoCacheItem;
    item->ResetToDefaults();
    item->m_FileName = fileName;
    RoundSetList& list = GetRoundSetList();
    if (*fileName)
        item->Refresh(list.GetAt(list.FindOrReportMissing(fileName, VirtualArrayBase::kNoIndex)));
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
    return item;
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
    g_cache->Save();
    delete g_cache;
    g_cache = nullptr;
}
