/*
 * Keeps a player's choices and one record of results per round set. A record is found by the file
 * name of its round set, not by its place in the list, so it still fits when the list changes
 * order. Lookups by index first turn the index into that name and then search by name. The Find
 * methods leave the records as they are, while the Get methods add one that is missing.
 */
#include "game/stats/CStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "foundation/CFile.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/LocalizedText.h"
#include "foundation/NameIndex.h"
#include "foundation/Path.h"
#include "foundation/Str.h"
#include "game/stats/RoundSetHooks.h"
#include "game/stats/TestSeams.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CEmbeddedObjectProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CNumberProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CTimeProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/DataErrorPolicy.h"
#include "objects/ObjectFileReads.h"
#include "objects/VirtualArrayBase.h"
#include "platform/Process.h"
#include "game/stats/StatsProperties.h"

namespace
{
// "Selected Round Set": an item of the list "Round Sets", which lives above
// play; the list is asked for when the property is used (RoundSetHooks), as
// classes register their properties before start-up fills the hooks.
class CRoundSetItemProperty : public CListItemPropertyBase
{
public:
    CRoundSetItemProperty(const char* name, TypedMember<uint32_t> member, uint32_t editorFlags, const char* defaultItem)
        : CListItemPropertyBase(name, member, editorFlags, defaultItem, {}, false)
    {}

    CPropertyDescriptor* Clone() const override { return new CRoundSetItemProperty(*this); }
    // Asks the hook at each use and keeps no pointer, so the property can be built before the hook
    // is filled.
    VirtualArrayBase* GetList() const override { return &RoundSetHooks_List(); }
};
} // namespace

IMPLEMENT_CLASS(CPlayerStats, CObject, 1.0f, &CPlayerStats::RegisterProperties);

void CPlayerStats::RegisterProperties(CClassInfo& info)
{
    using P = CPlayerStats;
    info.AddProperty(new CStringProperty("Name", Member(&P::m_Name), kStatsShown, "", {}));
    // A ship or round set the installation lacks falls back to what a new
    // player gets, so the player's progress survives.
    auto* ship = new CListItemProperty("Ship Art", Member(&P::m_ShipArt), &GetSequenceList(), kStatsShown,
                                       kDefaultShipName, {}, false);
    ship->SetFallBackToDefault(true);
    info.AddProperty(ship);
    const auto notes = Member(&P::m_UnreadValues);
    info.AddProperty(new CStatsValue<CUIntProperty>(notes, "Last Selected Difficulty",
                                                    Member(&P::m_LastSelectedDifficulty), kStatsShown,
                                                    kNormalDifficulty, PropertySetter<uint32_t>{}, 0, 0));
    info.AddProperty(new CObjectArrayProperty("Stats For Round Sets", Member(&P::m_RoundSetCount),
                                              Member(&P::m_RoundSetCapacity), Member(&P::m_RoundSets), "m_RoundSets",
                                              CPlayerStatsForRoundSet::SGetClassInfo(), kStatsShown));
    // Works on the property added last, so it has to stay directly after the AddProperty call for
    // the array; the cast relies on that type.
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Round Set");
    auto* roundSet = new CRoundSetItemProperty("Selected Round Set", Member(&P::m_SelectedRoundSet), kStatsShown,
                                               kDefaultRoundSetName);
    roundSet->SetFallBackToDefault(true);
    roundSet->SetOldName("Round Set");
    info.AddProperty(roundSet);
    info.AddProperty(new CStatsValue<CBoolProperty>(notes, "A RoundSet Has Been Selected",
                                                    Member(&P::m_RoundSetSelected), kStatsShown, false,
                                                    PropertySetter<bool>{}));
}

CPlayerStats::CPlayerStats()
{
    ConstructOwnPropertyValues();
}

CPlayerStats::~CPlayerStats()
{
    DestructOwnPropertyValues();
}

namespace
{

// Turns a list index into the name that records are stored under. kSelectedRoundSet stands for the
// current selection and is replaced first, before the range check. An index beyond the list gives
// the key of an empty name, so the list is never read out of range.
const char* RecordKeyOf(uint32_t roundSetIndex)
{
    if (roundSetIndex == CPlayerStats::kSelectedRoundSet)
        roundSetIndex = GetStats().GetSelectedRoundSetIndex();
    VirtualArrayBase& list = RoundSetHooks_List();
    return Path_GetFileName(roundSetIndex < list.GetCount() ? list.GetItemName(roundSetIndex) : "");
}

} // namespace

// Adds the record if the player has none yet; use FindStatsForRoundSet where a mere question must
// not change the player.
CPlayerStatsForRoundSet* CPlayerStats::GetStatsForRoundSet(uint32_t roundSetIndex)
{
    return GetStatsForRoundSetNamed(RecordKeyOf(roundSetIndex));
}

CPlayerStatsForRoundSet* CPlayerStats::FindStatsForRoundSet(uint32_t roundSetIndex) const
{
    return FindStatsForRoundSetNamed(RecordKeyOf(roundSetIndex));
}

// Returns the first match, ignoring case, or null. The pointer leads into m_RoundSets, which
// adding or deleting a record resizes, so don't keep it across such a call.
CPlayerStatsForRoundSet* CPlayerStats::FindStatsForRoundSetNamed(const char* key) const
{
    for (uint32_t i = 0; i < m_RoundSetCount; ++i)
        if (Str_CompareNoCase(m_RoundSets[i].m_RoundSetName.CStr(), key) == 0)
            return &m_RoundSets[i];
    return nullptr;
}

CPlayerStatsForRoundSet* CPlayerStats::GetStatsForRoundSetNamed(const char* key)
{
    CPlayerStatsForRoundSet* record = FindStatsForRoundSetNamed(key);
    return record ? record : AddRecord(key);
}

// Does not look for an existing record of that name: GetStatsForRoundSetNamed has done so before
// it calls this.
CPlayerStatsForRoundSet* CPlayerStats::AddRecord(const char* key)
{
    // Resizing goes through the property that was registered with the count, capacity and array
    // members, so the three stay in step. The name here must match the registered one.
    ArrayProperty<CPlayerStats>("Stats For Round Sets").Resize(this, m_RoundSetCount + 1);
    // The count has grown by now: from 3 records it is 4, and the new one is at index 3.
    CPlayerStatsForRoundSet* record = &m_RoundSets[m_RoundSetCount - 1];
    record->ResetToDefaults();
    // Set after the reset, so that the reset can't undo it.
    record->m_RoundSetName = DString(key);
    return record;
}

// The index tells Resize which element goes. An index beyond the last record is ignored, which
// also keeps the count from dropping below 0 when there are no records.
void CPlayerStats::DeleteRoundSetRecord(uint32_t index)
{
    if (index < m_RoundSetCount)
        ArrayProperty<CPlayerStats>("Stats For Round Sets").Resize(this, m_RoundSetCount - 1, index);
}

// Answers for the whole list in one pass: entry n of the result is the index of the record for
// round set n, or kNoRecord. With sets A, B, C and records C, A the result is 1, kNoRecord, 0.
void CPlayerStats::FindRecordsOfAllRoundSets(std::vector<uint32_t>& recordOfSet) const
{
    VirtualArrayBase& list = RoundSetHooks_List();
    const uint32_t sets = list.GetCount();
    // Discards what the caller's vector held and gives every set an entry, so sets without a
    // record need no further step.
    recordOfSet.assign(sets, kNoRecord);
    // One index serves all the lookups of this call. It is local, so it can't outlive a change to
    // the records.
    NameIndex byName;
    const auto nameOf = [this](uint32_t i) { return m_RoundSets[i].m_RoundSetName.CStr(); };
    for (uint32_t set = 0; set < sets; ++set)
    {
        // The name is cut down in the same way as in RecordKeyOf; the two have to agree, or
        // records would be missed. A result that is not below the count means no record was found.
        const uint32_t at = byName.Find(Path_GetFileName(list.GetItemName(set)), m_RoundSets, m_RoundSetCount, nameOf);
        if (at < m_RoundSetCount)
            recordOfSet[set] = at;
    }
}
