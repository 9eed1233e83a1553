/*
 * Holds the figures of one game, checks them for values no game can reach, and merges games into
 * totals or bests. The fields are registered as properties, most of them wrapped so that they
 * share m_UnreadValues. The checks only report, while ClearImpossibleValues uses the same limits
 * to set bad fields to zero. The suspended game adds the balls left to these figures.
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
// The most points a game or a career holds: what the score shows (a signed
// 32-bit number). Each round gives a few thousand at most, and a set holds
// at most kMaxRoundsPerSet rounds, so no set gives anything near it.
constexpr uint32_t kMaxPoints = 0x7FFFFFFFu;
// Longer than any game or career: 100 years of play.
constexpr float kMaxSecondsPlayed = 100.0f * 365.25f * 24.0f * 3600.0f;
// The last moment a date of a game may name: the end of year 9999, as dates
// are shown (100 ns units since 1601-01-01 UTC). A date before 1601 reads
// from a negative number.
constexpr int64_t kLastGameTime = 2650467743999999999;

// Rounds are counted from 0 and shown from 1. The sum is made in 64 bits, so even the largest
// index, 4294967295, gives 4294967296 and does not wrap to 0.
DString FormatRound(uint32_t index)
{
    return DString(std::to_string(static_cast<uint64_t>(index) + 1).c_str());
}

// "Used Cheat": a number other than 0 or 1 still reads as on, as it always
// did, and is noted, so that a suspended game holding one is refused.
class CGameFlagProperty : public CBoolProperty
{
public:
    // Keeps the offset of a second bool in the same object, where FromText notes whether the
    // number read was something other than 0 or 1.
    CGameFlagProperty(const char* name, TypedMember<bool> member, TypedMember<bool> outOfRange)
        : CBoolProperty(name, member, kStatsShown, false, {}), m_outOfRangeOffset(outOfRange.offset)
    {}

    CPropertyDescriptor* Clone() const override { return new CGameFlagProperty(*this); }
    void SetToDefault(void* base) override
    {
        // The note is reset with the value, or an object set back to defaults would still carry
        // the mark of an earlier read.
        CBoolProperty::SetToDefault(base);
        MemberValue<bool>(base, m_outOfRangeOffset) = false;
    }
    void FromText(void* base, const DString& text, CFile* file) override
    {
        // The base class sets the flag itself; the text is then read a second time as a number for
        // the note. "2" sets the note, and a later "1" clears it.
        CBoolProperty::FromText(base, text, file);
        const int32_t value = NumberText_ToInt32(text);
        MemberValue<bool>(base, m_outOfRangeOffset) = value != 0 && value != 1;
    }

private:
    uint32_t m_outOfRangeOffset;
};
} // namespace

IMPLEMENT_CLASS(CGameStats, CObject, 1.0f, &CGameStats::RegisterProperties);

void CGameStats::RegisterProperties(CClassInfo& info)
{
    // The same member goes to each CStatsValue below, so notes about any of these fields end up in
    // one place in the object.
    const auto notes = Member(&CGameStats::m_UnreadValues);
    auto u32 = [&](const char* name, TypedMember<uint32_t> member) {
        info.AddProperty(
            new CStatsValue<CUIntProperty>(notes, name, member, kStatsShown, 0, PropertySetter<uint32_t>{}, 0, 0));
    };
    u32("Starting Round Number", Member(&CGameStats::m_StartingRoundNumber));
    u32("Ending Round Number", Member(&CGameStats::m_EndingRoundNumber));
    u32("Bricks Destroyed", Member(&CGameStats::m_BricksDestroyed));
    u32("Coins Collected", Member(&CGameStats::m_CoinsCollected));
    u32("Balls Lost", Member(&CGameStats::m_BallsLost));
    u32("Points Scored", Member(&CGameStats::m_PointsScored));
    info.AddProperty(new CStatsValue<CFloatProperty>(notes, "Seconds Played", Member(&CGameStats::m_SecondsPlayed),
                                                     kStatsShown, 0.0f, PropertySetter<float>{}, 0.0f, 0.0f, 0.0f));
    auto time = [&](const char* name, TypedMember<int64_t> member) {
        info.AddProperty(
            new CStatsValue<CTimeProperty>(notes, name, member, kStatsShown, 0, PropertySetter<int64_t>{}, 0, 0, 0));
    };
    time("Start Time", Member(&CGameStats::m_StartTime));
    time("End Time", Member(&CGameStats::m_EndTime));
    u32("Level Of Difficulty", Member(&CGameStats::m_LevelOfDifficulty));
    // This property takes a second member besides the flag, m_FlagReadOutOfRange, for its own
    // note.
    info.AddProperty(new CStatsValue<CGameFlagProperty>(notes, "Used Cheat", Member(&CGameStats::m_UsedCheat),
                                                        Member(&CGameStats::m_FlagReadOutOfRange)));
    u32("Games Finished", Member(&CGameStats::m_GamesFinished));
}

CGameStats::CGameStats()
{
    ConstructOwnPropertyValues();
}

CGameStats::~CGameStats()
{
    DestructOwnPropertyValues();
}

DString CGameStats::FormatStartingRound() const
{
    return FormatRound(m_StartingRoundNumber);
}

DString CGameStats::FormatEndingRound() const
{
    return FormatRound(m_EndingRoundNumber);
}

bool CGameStats::HasImpossibleScore() const
{
    return m_PointsScored > kMaxPoints;
}

// The counters are unsigned, so a negative number stored in one appears as a huge value: -1 is
// 4294967295. m_GamesFinished is not tested here, though ClearImpossibleValues does test it.
bool CGameStats::HasNegativeCounter() const
{
    return m_BricksDestroyed > kMaxCounter || m_CoinsCollected > kMaxCounter || m_BallsLost > kMaxCounter;
}

// isfinite is needed for NaN, which compares false with both limits and would otherwise pass as a
// possible time.
bool CGameStats::HasImpossibleTime() const
{
    return !std::isfinite(m_SecondsPlayed) || m_SecondsPlayed < 0.0f || m_SecondsPlayed > kMaxSecondsPlayed;
}

// The numbers count from 0, so the last one allowed is kMaxRoundsPerSet - 1. Testing the ending
// round and then the order of the two bounds the starting round as well.
bool CGameStats::HasImpossibleRounds() const
{
    return m_EndingRoundNumber >= kMaxRoundsPerSet || m_StartingRoundNumber > m_EndingRoundNumber;
}

// Sets each impossible field to zero, leaves the others as they are, and returns whether anything
// was changed. A second call finds nothing more to clear, as zero passes each test.
bool CGameStats::ClearImpossibleValues()
{
    bool found = false;
    auto clear = [&found](auto& value, bool impossible) {
        if (impossible)
        {
            value = 0;
            found = true;
        }
    };
    const auto impossibleDate = [](int64_t time) { return time < 0 || time > kLastGameTime; };
    clear(m_PointsScored, HasImpossibleScore());
    clear(m_BricksDestroyed, m_BricksDestroyed > kMaxCounter);
    clear(m_CoinsCollected, m_CoinsCollected > kMaxCounter);
    clear(m_BallsLost, m_BallsLost > kMaxCounter);
    clear(m_GamesFinished, m_GamesFinished > kMaxCounter);
    clear(m_SecondsPlayed, HasImpossibleTime());
    // Both rounds go: which of the two is wrong can not be told.
    if (HasImpossibleRounds())
    {
        // The test is made once, before either round is cleared. Asked again in between, start 5
        // and end 3 would have become 0 and 3, which passes, and the 3 would stay.
        clear(m_StartingRoundNumber, true);
        clear(m_EndingRoundNumber, true);
    }
    clear(m_LevelOfDifficulty, m_LevelOfDifficulty >= kDifficultyLevels);
    clear(m_StartTime, impossibleDate(m_StartTime));
    // Must come after the start time is cleared: an impossible start has become 0 by now and no
    // longer condemns a good end. An end of 0 is accepted whatever the start is.
    clear(m_EndTime, impossibleDate(m_EndTime) || (m_EndTime != 0 && m_EndTime < m_StartTime));
    return found;
}

// Adds one game to a running sum. Starting round and difficulty become 0, since a sum over several
// games has no single one; the ending round is the furthest reached. One game with a cheat marks
// the whole sum. The start and end times are not touched.
void CGameStats::MergeTotals(const CGameStats& game)
{
    m_StartingRoundNumber = 0;
    m_EndingRoundNumber = std::max(m_EndingRoundNumber, game.m_EndingRoundNumber);
    m_BricksDestroyed += game.m_BricksDestroyed;
    m_CoinsCollected += game.m_CoinsCollected;
    m_BallsLost += game.m_BallsLost;
    m_PointsScored += game.m_PointsScored;
    m_SecondsPlayed += game.m_SecondsPlayed;
    m_LevelOfDifficulty = 0;
    m_UsedCheat = m_UsedCheat || game.m_UsedCheat;
    m_GamesFinished += game.m_GamesFinished;
}

// Keeps the higher value field by field, so the result may mix several games: 120 bricks from one
// and 9000 points from another. Balls lost also takes the higher number. Games finished is still
// added up, and here the highest difficulty is kept.
void CGameStats::MergeBest(const CGameStats& game)
{
    m_StartingRoundNumber = 0;
    m_EndingRoundNumber = std::max(m_EndingRoundNumber, game.m_EndingRoundNumber);
    m_BricksDestroyed = std::max(m_BricksDestroyed, game.m_BricksDestroyed);
    m_CoinsCollected = std::max(m_CoinsCollected, game.m_CoinsCollected);
    m_BallsLost = std::max(m_BallsLost, game.m_BallsLost);
    m_PointsScored = std::max(m_PointsScored, game.m_PointsScored);
    m_SecondsPlayed = std::max(m_SecondsPlayed, game.m_SecondsPlayed);
    m_LevelOfDifficulty = std::max(m_LevelOfDifficulty, game.m_LevelOfDifficulty);
    m_UsedCheat = m_UsedCheat || game.m_UsedCheat;
    m_GamesFinished += game.m_GamesFinished;
}

// ---- CSuspendedGameStats -------------------------------------------------------------------------

IMPLEMENT_CLASS(CSuspendedGameStats, CGameStats, 1.0f, &CSuspendedGameStats::RegisterProperties);

// Registers only the field this class adds; CGameStats registers its own.
void CSuspendedGameStats::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CStatsValue<CUIntProperty>(Member(&CSuspendedGameStats::m_UnreadValues), "Balls Left",
                                                    Member(&CSuspendedGameStats::m_BallsLeft), kStatsShown, 0,
                                                    PropertySetter<uint32_t>{}, 0, 0));
}

CSuspendedGameStats::CSuspendedGameStats()
{
    ConstructOwnPropertyValues();
}

CSuspendedGameStats::~CSuspendedGameStats()
{
    DestructOwnPropertyValues();
}
