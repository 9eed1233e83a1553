/*
 * Holds what one player has achieved in one round set and ties those members to the named
 * properties through which they are read and saved. RegisterProperties sets up that binding; two
 * property classes above it keep a bad ring count or a bad suspended game from failing the whole
 * file, and leave a note or a flag in the record instead. CStats goes through those notes and
 * flags after loading, tells the player and clears them. The remaining methods update and query
 * the record in memory, and the two arrays grow through their properties, which keep count,
 * capacity and storage in step. Nothing here writes to disk.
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
// The lookup runs once and its result is kept for later calls. The name has to match the one given
// in RegisterProperties, and that property has to stay a CArrayProperty, because the cast is not
// checked.
CArrayProperty& RingsProperty()
{
    static auto* property = static_cast<CArrayProperty*>(
        CPlayerStatsForRoundSet::SGetClassInfo()->FindProperty("Most Rings Found Each Round", nullptr));
    return *property;
}

// "Most Rings Found Each Round": a count that does not read stays 0 and is
// noted as above; an array cut by the end of the file is the file's damage.
class CStatsRingsProperty : public CArrayProperty
{
public:
    // The first argument says where the record keeps its notes; the rest goes unchanged to
    // CArrayProperty.
    template <class... Args>
    explicit CStatsRingsProperty(TypedMember<StatsUnreadValues> notes, Args&&... args)
        : CArrayProperty(std::forward<Args>(args)...), m_notesOffset(notes.offset)
    {}

    // Copies as the derived type, so that a clone keeps both the tolerant reading and the notes
    // offset.
    CPropertyDescriptor* Clone() const override { return new CStatsRingsProperty(*this); }
    // Lets the base class read the array while its errors are held back, then sorts a failure into
    // one of two kinds: end of file, which is passed on as a data error, or a bad value, which is
    // only noted.
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override
    {
        std::string report;
        {
            // The inner block ends this scope before the warning further down is raised; otherwise
            // that warning would be contained here too and the caller would never see the damage.
            ScopedDataErrorsFailRead contained{ScopedDataErrorsFailRead::ContainErrors{}};
            CArrayProperty::ReadValue(base, name, text, file, linePosition);
            if (!contained.Failed())
                return;
            report = contained.FirstReport();
        }
        // A report is a title, a blank line and the words. The 4 skipped below is the length of
        // that separator; without one the whole report becomes the title and the words stay empty.
        const size_t split = report.find("\r\n\r\n");
        const std::string title = report.substr(0, split);
        const std::string words = split == std::string::npos ? std::string() : report.substr(split + 4);
        // Being at the end of the file means the array was cut off, so the error is raised again
        // for whoever is reading the file.
        if (file && file->Tell() >= file->GetSize())
        {
            DataErrors_Warn(title.c_str(), words.c_str());
            return;
        }
        // Reading goes on after this. CStats::ClearImpossibleRecords later lists the note under
        // the record's name and empties the list.
        MemberValue<StatsUnreadValues>(base, m_notesOffset)
            .push_back({GetNameString(), DString(QuotedValue(words).c_str())});
    }
    // The notes go along when a record is copied, or they would be lost before the report is made.
    // One offset serves both sides, so both must be objects of the same class.
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override
    {
        CArrayProperty::CopyValue(base, sourceBase, source);
        MemberValue<StatsUnreadValues>(base, m_notesOffset) = MemberValue<StatsUnreadValues>(sourceBase, m_notesOffset);
    }

private:
    // The reader's report ends on: value "<text>". ...
    static std::string QuotedValue(const std::string& words)
    {
        // The opening mark is 7 characters long. For the words: value "12x". and a following
        // space, start is 0 and end is 10, so 3 characters from position 7 are taken: 12x. If
        // either mark is missing, the first 40 characters stand in.
        const size_t start = words.find("value \"");
        const size_t end = start == std::string::npos ? start : words.find("\". ", start + 7);
        return end == std::string::npos ? words.substr(0, 40) : words.substr(start + 7, end - start - 7);
    }

    // An offset and not a pointer, since one descriptor is registered for the class and is used on
    // whichever record is passed as base.
    uint32_t m_notesOffset;
};

// "Suspended Game": a damaged one (a value that does not read) costs the
// player that game alone, not the file; the record notes it for the report.
class CSuspendedGameProperty : public CObjectProperty
{
public:
    CSuspendedGameProperty(const char* name, TypedMember<CObject*> member, TypedMember<bool> damaged)
        : CObjectProperty(name, member, CSuspendedGameStats::SGetClassInfo(), kStatsShown, nullptr, {}),
          m_damagedOffset(damaged.offset)
    {
        // A record without a suspended game is normal, so the property must accept none.
        SetAllowNone(true);
    }

    CPropertyDescriptor* Clone() const override { return new CSuspendedGameProperty(*this); }
    // A record that is reset must not go on reporting a game damaged in an earlier read.
    void SetToDefault(void* base) override
    {
        CObjectProperty::SetToDefault(base);
        MemberValue<bool>(base, m_damagedOffset) = false;
    }
    // The record moves as the array of records grows while it is read.
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override
    {
        CObjectProperty::CopyValue(base, sourceBase, source);
        // Without the flag a copied record would have lost its game with nothing left to tell the
        // player why.
        MemberValue<bool>(base, m_damagedOffset) = MemberValue<bool>(sourceBase, m_damagedOffset);
    }
    // Reads the game with errors contained. On failure the record ends up with no game and the
    // flag set, and CStats::ReportDroppedSuspendedGames turns that flag into a message.
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override
    {
        ScopedDataErrorsFailRead contained{ScopedDataErrorsFailRead::ContainErrors{}};
        CObjectProperty::ReadValue(base, name, text, file, linePosition);
        if (!contained.Failed())
            return;
        // Whatever was read before the error must not stay in the record, where it could be taken
        // for a game to resume.
        SetValue(base, nullptr);
        MemberValue<bool>(base, m_damagedOffset) = true;
    }

private:
    uint32_t m_damagedOffset;
};
} // namespace

IMPLEMENT_CLASS(CPlayerStatsForRoundSet, CObject, 1.0f, &CPlayerStatsForRoundSet::RegisterProperties);

// The names are lookup keys as well as labels: RingsProperty and AppendGame find their arrays by
// them, so a renamed property must be renamed there too.
void CPlayerStatsForRoundSet::RegisterProperties(CClassInfo& info)
{
    using S = CPlayerStatsForRoundSet;
    const auto notes = Member(&S::m_UnreadValues);
    // Shared form of the plain counters: default 0, no setter, and the record's notes list for a
    // value that does not read.
    auto u32 = [&](const char* name, TypedMember<uint32_t> member) {
        info.AddProperty(
            new CStatsValue<CUIntProperty>(notes, name, member, kStatsShown, 0, PropertySetter<uint32_t>{}, 0, 0));
    };
    info.AddProperty(new CStringProperty("Round Set Name", Member(&S::m_RoundSetName), kStatsShown, "", {}));
    u32("Last Selected Check Point", Member(&S::m_LastSelectedCheckPoint));
    u32("Consecutive Game Overs On Same Check Point", Member(&S::m_ConsecutiveGameOvers));
    u32("Last Selected Starting Round", Member(&S::m_LastSelectedStartingRound));
    info.AddProperty(
        new CSuspendedGameProperty("Suspended Game", Member(&S::m_SuspendedGame), Member(&S::m_SuspendedGameDamaged)));
    info.AddProperty(new CEmbeddedObjectProperty("Career Totals", Member(&S::m_CareerTotals), kStatsShown));
    info.AddProperty(new CEmbeddedObjectProperty("Career Best", Member(&S::m_CareerBest), kStatsShown));
    info.AddProperty(new CObjectArrayProperty("All Games Played", Member(&S::m_GameCount), Member(&S::m_GameCapacity),
                                              Member(&S::m_AllGamesPlayed), "m_AllGamesPlayed",
                                              CGameStats::SGetClassInfo(), kStatsShown));
    // Applies to the property added last, so it must directly follow the "All Games Played" call.
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Game Stats");
    u32("Highest Round Completed", Member(&S::m_HighestRoundCompleted));
    // The inner CUIntProperty describes one element. Its default of 0 is what a round skipped by
    // RecordRingsFound is expected to hold.
    info.AddProperty(new CStatsRingsProperty(
        notes, "Most Rings Found Each Round", Member(&S::m_RingCount), Member(&S::m_RingCapacity),
        Member(&S::m_MostRingFoundPerRound), "m_MostRingFoundPerRound", false,
        new CUIntProperty("Most Rings Found", BlockMember<uint32_t>(), kStatsShown, 0, {}, 0, 0), kStatsShown));
    info.AddProperty(new CStatsValue<CBoolProperty>(notes, "All Rounds Open", Member(&S::m_AllRoundsOpen), kStatsShown,
                                                    false, PropertySetter<bool>{}));
}

CPlayerStatsForRoundSet::CPlayerStatsForRoundSet()
{
    ConstructOwnPropertyValues();
}

CPlayerStatsForRoundSet::~CPlayerStatsForRoundSet()
{
    DestructOwnPropertyValues();
}

// Only ever goes up: after round 12, completing round 5 again leaves 12.
void CPlayerStatsForRoundSet::RaiseHighestRoundCompleted(uint32_t round)
{
    m_HighestRoundCompleted = std::max(m_HighestRoundCompleted, round);
}

// The game overs are counted for one check point. Choosing the same one again keeps the count, and
// choosing another starts it from 0.
void CPlayerStatsForRoundSet::SetLastSelectedCheckPoint(uint32_t checkPoint)
{
    if (checkPoint == m_LastSelectedCheckPoint)
        return;
    m_LastSelectedCheckPoint = checkPoint;
    m_ConsecutiveGameOvers = 0;
}

void CPlayerStatsForRoundSet::RecordRingsFound(uint32_t round, uint32_t rings)
{
    if (round >= CArrayProperty::kMaxTextCount)
        return; // a count the file could never hold again
    // The index is the round, so the array must hold round + 1 counts: with 3 counts stored, round
    // 5 grows it to 6. The test above also keeps that sum from overflowing.
    if (round >= m_RingCount)
        RingsProperty().SetCount(this, round + 1);
    // The best result stays; a poorer replay of the round changes nothing.
    m_MostRingFoundPerRound[round] = std::max(m_MostRingFoundPerRound[round], rings);
}

// A round beyond the stored counts was never recorded and reads as 0, so callers need no range
// check.
uint32_t CPlayerStatsForRoundSet::GetMostRingsFound(uint32_t round) const
{
    return round < m_RingCount ? m_MostRingFoundPerRound[round] : 0;
}

// Tests for at least the limit, because RecordRingsFound stores counts above it as they are.
bool CPlayerStatsForRoundSet::HasAllRingsInRound(uint32_t round) const
{
    return GetMostRingsFound(round) >= kRingsPerRound;
}

// Each round is capped before adding, so extra rings in one round can not make up for missing ones
// in another: counts of kRingsPerRound + 2 and 1 give kRingsPerRound + 1.
uint32_t CPlayerStatsForRoundSet::GetTotalRingsFound() const
{
    uint32_t total = 0;
    for (uint32_t i = 0; i < m_RingCount; ++i)
        total += std::min(m_MostRingFoundPerRound[i], kRingsPerRound);
    return total;
}

// Only strictly higher scores of the same difficulty count. With games of 500, 300 and 300 points,
// asking for 300 gives 1, so equal games share a place.
uint32_t CPlayerStatsForRoundSet::CountBetterGames(uint32_t points, uint32_t difficulty) const
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_GameCount; ++i)
        if (m_AllGamesPlayed[i].m_PointsScored > points && m_AllGamesPlayed[i].m_LevelOfDifficulty == difficulty)
            ++count;
    return count;
}

// Stores a copy and returns a pointer into the array, which holds only until the array is resized
// again. For the same reason the game passed in must not be an element of this array.
CGameStats* CPlayerStatsForRoundSet::AppendGame(const CGameStats& game)
{
    ArrayProperty<CPlayerStatsForRoundSet>("All Games Played").Resize(this, m_GameCount + 1);
    // Resize has already raised m_GameCount, so the new element is the last one.
    CGameStats* copy = &m_AllGamesPlayed[m_GameCount - 1];
    copy->CopyFrom(&game);
    return copy;
}

// The record takes ownership of the game and deletes the one it held; nullptr just drops it.
void CPlayerStatsForRoundSet::SetSuspendedGame(CSuspendedGameStats* game)
{
    // Setting the same game again would otherwise delete it and keep a pointer to freed memory.
    if (game == m_SuspendedGame)
        return;
    delete m_SuspendedGame;
    m_SuspendedGame = game;
}
