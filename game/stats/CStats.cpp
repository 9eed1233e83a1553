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

namespace
{
constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
// Every property reset, then the text file read as given (no data folder).
constexpr uint32_t kLoadFlags = kFileCompressed | kFileWholeInMemory | kFileNameAsIs;
constexpr uint32_t kSaveFlags = kFileCompressed | kFileNameAsIs;
constexpr const char* kDefaultShipName = "Default Player Ship";

const LocalizedText s_anonymousGuest("Anonymous Guest", "Name of the player made when there is none");
// The difficulty levels' names, by level (the dialogs' buttons show them too).
const LocalizedText s_difficultyNames[] = {
    LocalizedText("Easy", "Level of difficulty"),
    LocalizedText("Normal", "Level of difficulty"),
    LocalizedText("Hard", "Level of difficulty"),
    LocalizedText("Insane", "Level of difficulty"),
};
static_assert(std::size(s_difficultyNames) == kDifficultyLevels);
const LocalizedText s_damagedTitle("Player Statistics Damaged", "Title of the box shown when Stats.dat does not read");
const LocalizedText s_damagedText("The player statistics in \"%s\" could not be read. The file was kept as \"%s\" "
                                  "and the game starts with new statistics.",
                                  "%s: the file name, then the name it was kept under");
const LocalizedText s_suspendedDamagedTitle("Suspended Game Damaged",
                                            "Title of the box shown when a suspended game in Stats.dat is impossible");
const LocalizedText s_suspendedDamagedText("The suspended game of player \"%s\" in \"%s\" can not be resumed:",
                                           "%s: the player's name, then the file name; a reason follows");
const LocalizedText s_suspendedDamagedEnd("It was removed, and a new game starts instead.",
                                          "Last sentence of the box about a damaged suspended game");
// Why a suspended game can not be resumed, in the order they are looked for.
const LocalizedText s_suspendedReasons[] = {
    LocalizedText("its round is past the last round of the round set.", "Reason a suspended game can not be resumed"),
    LocalizedText("it begins at a later round than it reached.", "Reason a suspended game can not be resumed"),
    LocalizedText("its level of difficulty is not one of the game's.", "Reason a suspended game can not be resumed"),
    LocalizedText("it has more spare balls than a game can collect.", "Reason a suspended game can not be resumed"),
    LocalizedText("its time played is not a time.", "Reason a suspended game can not be resumed"),
    LocalizedText("its score is more than a game can make.", "Reason a suspended game can not be resumed"),
    LocalizedText("it counts a negative number of bricks, coins or balls lost.",
                  "Reason a suspended game can not be resumed"),
    LocalizedText("its count of finished games or its cheat mark is neither 0 nor 1.",
                  "Reason a suspended game can not be resumed"),
};
const LocalizedText s_suspendedUnreadable("one of its values does not read.",
                                          "Reason a suspended game can not be resumed");
const LocalizedText s_suspendedValueUnreadable("one of its values does not read (\"%s\" was \"%s\").",
                                               "Reason a suspended game can not be resumed: the field, the value");
const LocalizedText s_impossibleRecordsTitle("Player Statistics Mended",
                                             "Title of the box shown when Stats.dat holds impossible records");
const LocalizedText s_impossibleRecordsText("The player statistics in \"%s\" held values that do not read or that no "
                                            "game can make (a score or count read from a negative number, a round "
                                            "past the last a set can hold, an unknown level of difficulty, or a time "
                                            "or date that is not one). They are not records: they were set to 0 (or "
                                            "the field's default), and everything else was kept:",
                                            "%s: the file name; a list of the values follows");
const LocalizedText s_mendedValue("%s: \"%s\" was \"%s\".", "A mended value: where, the field, the value");
const LocalizedText s_mendedMore("… and %u more.", "After the list of mended values: how many were not listed");
const LocalizedText s_placePlayer("Player \"%s\"", "Where a mended value was: the player's name");
const LocalizedText s_placeRecord("Player \"%s\", round set \"%s\"",
                                  "Where a mended value was: the player's name, the round set's");
const LocalizedText s_placeTotals("career totals", "Where a mended value was, after the round set");
const LocalizedText s_placeBest("career best", "Where a mended value was, after the round set");
const LocalizedText s_placeGame("game %u", "Where a mended value was, after the round set: a stored game, from 1");
const LocalizedText s_placeAllTotals("Totals of all players", "Where a mended value was");
const LocalizedText s_placeAllBest("Best of all players", "Where a mended value was");
const LocalizedText s_placeCurrentGame("The game in progress", "Where a mended value was");
const LocalizedText s_placeFile("The file", "Where a mended value was: the file's own values");
// A counter read from a negative number wraps past this; play never comes near.
constexpr uint32_t kMaxCounter = 0x7FFFFFFFu;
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
// Far more spare balls than a game collects, far fewer than a count read
// from a negative number.
constexpr uint32_t kMaxSpareBalls = 1000;
const LocalizedText s_saveFailedTitle("Player Statistics Not Saved", "Title of the box shown when a save fails");
const LocalizedText s_saveFailedText("The player statistics could not be saved to \"%s\": %s",
                                     "%s: the file name, then the system's reason");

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
    VirtualArrayBase* GetList() const override { return &RoundSetHooks_List(); }
};

template <class T>
CObjectArrayProperty& ArrayProperty(const char* name)
{
    return *static_cast<CObjectArrayProperty*>(T::SGetClassInfo()->FindProperty(name, nullptr));
}

CArrayProperty& RingsProperty()
{
    static auto* property = static_cast<CArrayProperty*>(
        CPlayerStatsForRoundSet::SGetClassInfo()->FindProperty("Most Rings Found Each Round", nullptr));
    return *property;
}

DString FormatRound(uint32_t index)
{
    return DString(std::to_string(static_cast<uint64_t>(index) + 1).c_str());
}

std::string Replace2(const char* pattern, const std::string& a, const std::string& b)
{
    std::string out(pattern);
    const size_t first = out.find("%s");
    if (first != std::string::npos)
        out.replace(first, 2, a);
    const size_t second = out.find("%s", first == std::string::npos ? 0 : first + a.size());
    if (second != std::string::npos)
        out.replace(second, 2, b);
    return out;
}

void ShowSuspendedGameDropped(const char* player, const std::string& reason)
{
    std::string text = Replace2(s_suspendedDamagedText.CStr(), ObjectFile_QuotePiece(player).CStr(), kStatsFileName);
    text = text + " " + reason + " " + s_suspendedDamagedEnd.CStr();
    ShowMessageBox(s_suspendedDamagedTitle.CStr(), text.c_str());
}

// The values Load mended, one line each: where, the field, the value as
// the file held it (a short piece).
class MendedValues
{
public:
    void Add(const std::string& place, const DString& field, const DString& value)
    {
        std::string line = Replace2(s_mendedValue.CStr(), place, field.CStr());
        const size_t last = line.rfind("%s");
        if (last != std::string::npos)
            line.replace(last, 2, ObjectFile_QuotePiece(value).CStr());
        m_lines.push_back(line);
    }
    void AddUnread(const std::string& place, StatsUnreadValues& unread)
    {
        for (const StatsUnreadValue& value : unread)
            Add(place, value.field, value.value);
        unread.clear();
    }
    // Each value of the game that no game can make becomes 0 (as
    // CGameStats::ClearImpossibleValues decides) and is listed.
    void MendGame(const std::string& place, CGameStats& game)
    {
        AddUnread(place, game.m_UnreadValues);
        CGameStats before;
        before.CopyFrom(&game);
        if (!game.ClearImpossibleValues())
            return;
        const CClassInfo* info = CGameStats::SGetClassInfo();
        const CObject* was = &before;
        CObject* now = &game;
        for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
        {
            CPropertyDescriptor* property = info->GetProperty(i);
            if (!property->ValuesEqual(now, was, property))
                Add(place, property->GetNameString(), property->ToText(was));
        }
    }
    void MendValue(const std::string& place, const char* field, uint32_t& value, bool impossible, uint32_t fallback)
    {
        if (!impossible)
            return;
        Add(place, DString(field), DString(std::to_string(value).c_str()));
        value = fallback;
    }
    bool Empty() const { return m_lines.empty(); }
    // The first few lines, and how many more there were.
    std::string Text() const
    {
        constexpr size_t kListed = 12;
        std::string text;
        for (size_t i = 0; i < m_lines.size() && i < kListed; ++i)
            text += "\n" + m_lines[i];
        if (m_lines.size() > kListed)
        {
            std::string more = s_mendedMore.CStr();
            more.replace(more.find("%u"), 2, std::to_string(m_lines.size() - kListed));
            text += "\n" + more;
        }
        return text;
    }

private:
    std::vector<std::string> m_lines;
};

std::string PlaceOfPlayer(const CPlayerStats& player)
{
    std::string place = s_placePlayer.CStr();
    place.replace(place.find("%s"), 2, ObjectFile_QuotePiece(player.m_Name).CStr());
    return place;
}

std::string PlaceOfRecord(const CPlayerStats& player, const CPlayerStatsForRoundSet& record)
{
    return Replace2(s_placeRecord.CStr(), ObjectFile_QuotePiece(player.m_Name).CStr(),
                    ObjectFile_QuotePiece(record.m_RoundSetName).CStr());
}

CStats* g_stats = nullptr;
CStats* g_statsOverride = nullptr;

// Keeps an unreadable file under the first free name "<file>.damaged",
// "<file>.damaged 01", … and says so; the run goes on with the defaults.
void KeepDamagedFile(const char* path)
{
    std::error_code error;
    std::string kept;
    for (int n = 0; n < 100; ++n)
    {
        char suffix[16] = "";
        if (n > 0)
            std::snprintf(suffix, sizeof suffix, " %02d", n);
        std::string candidate = std::string(path) + ".damaged" + suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
        {
            kept = candidate;
            break;
        }
    }
    if (kept.empty() || (std::filesystem::rename(path, kept, error), error))
        kept = "(not kept)";
    ShowMessageBox(s_damagedTitle.CStr(), Replace2(s_damagedText.CStr(), path, kept).c_str());
}

} // namespace

StatsFile ReadStatsFile(CStats& stats, const char* path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return StatsFile::kAbsent;
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) == 0 && !error)
        return StatsFile::kAbsent;
    if (!std::filesystem::is_regular_file(status))
        return StatsFile::kDamaged;
    ScopedDataErrorsFailRead tolerant;
    return stats.LoadFromFile(path, kLoadFlags) ? StatsFile::kRead : StatsFile::kDamaged;
}

// ---- CGameStats --------------------------------------------------------------------------------

namespace
{
// "Used Cheat": a number other than 0 or 1 still reads as on, as it always
// did, and is noted, so that a suspended game holding one is refused.
class CGameFlagProperty : public CBoolProperty
{
public:
    CGameFlagProperty(const char* name, TypedMember<bool> member, TypedMember<bool> outOfRange)
        : CBoolProperty(name, member, kShown, false, {}), m_outOfRangeOffset(outOfRange.offset)
    {}

    CPropertyDescriptor* Clone() const override { return new CGameFlagProperty(*this); }
    void SetToDefault(void* base) override
    {
        CBoolProperty::SetToDefault(base);
        MemberValue<bool>(base, m_outOfRangeOffset) = false;
    }
    void FromText(void* base, const DString& text, CFile* file) override
    {
        CBoolProperty::FromText(base, text, file);
        const int32_t value = NumberText_ToInt32(text);
        MemberValue<bool>(base, m_outOfRangeOffset) = value != 0 && value != 1;
    }

private:
    uint32_t m_outOfRangeOffset;
};

// A value of the file that does not read (a letter in a count, a negative
// or too large number) costs that value alone: the property keeps its
// default and the object notes the field and the text, which Load names and
// saves mended. The notes travel with the object as its array grows.
template <class Base>
class CStatsValue : public Base
{
public:
    template <class... Args>
    explicit CStatsValue(TypedMember<StatsUnreadValues> notes, Args&&... args)
        : Base(std::forward<Args>(args)...), m_notesOffset(notes.offset)
    {}

    CPropertyDescriptor* Clone() const override { return new CStatsValue(*this); }
    bool AcceptsText(const DString&) const override { return true; }
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override
    {
        if (!file || Base::AcceptsText(text))
        {
            Base::ReadValue(base, name, text, file, linePosition);
            return;
        }
        MemberValue<StatsUnreadValues>(base, m_notesOffset).push_back({this->GetNameString(), text});
    }
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override
    {
        Base::CopyValue(base, sourceBase, source);
        MemberValue<StatsUnreadValues>(base, m_notesOffset) = MemberValue<StatsUnreadValues>(sourceBase, m_notesOffset);
    }

private:
    uint32_t m_notesOffset;
};

// "Most Rings Found Each Round": a count that does not read stays 0 and is
// noted as above; an array cut by the end of the file is the file's damage.
class CStatsRingsProperty : public CArrayProperty
{
public:
    template <class... Args>
    explicit CStatsRingsProperty(TypedMember<StatsUnreadValues> notes, Args&&... args)
        : CArrayProperty(std::forward<Args>(args)...), m_notesOffset(notes.offset)
    {}

    CPropertyDescriptor* Clone() const override { return new CStatsRingsProperty(*this); }
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override
    {
        std::string report;
        {
            ScopedDataErrorsFailRead contained{ScopedDataErrorsFailRead::ContainErrors{}};
            CArrayProperty::ReadValue(base, name, text, file, linePosition);
            if (!contained.Failed())
                return;
            report = contained.FirstReport();
        }
        const size_t split = report.find("\r\n\r\n");
        const std::string title = report.substr(0, split);
        const std::string words = split == std::string::npos ? std::string() : report.substr(split + 4);
        if (file && file->Tell() >= file->GetSize())
        {
            DataErrors_Warn(title.c_str(), words.c_str());
            return;
        }
        MemberValue<StatsUnreadValues>(base, m_notesOffset)
            .push_back({GetNameString(), DString(QuotedValue(words).c_str())});
    }
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override
    {
        CArrayProperty::CopyValue(base, sourceBase, source);
        MemberValue<StatsUnreadValues>(base, m_notesOffset) = MemberValue<StatsUnreadValues>(sourceBase, m_notesOffset);
    }

private:
    // The reader's report ends on: value "<text>". ...
    static std::string QuotedValue(const std::string& words)
    {
        const size_t start = words.find("value \"");
        const size_t end = start == std::string::npos ? start : words.find("\". ", start + 7);
        return end == std::string::npos ? words.substr(0, 40) : words.substr(start + 7, end - start - 7);
    }

    uint32_t m_notesOffset;
};

// "Suspended Game": a damaged one (a value that does not read) costs the
// player that game alone, not the file; the record notes it for the report.
class CSuspendedGameProperty : public CObjectProperty
{
public:
    CSuspendedGameProperty(const char* name, TypedMember<CObject*> member, TypedMember<bool> damaged)
        : CObjectProperty(name, member, CSuspendedGameStats::SGetClassInfo(), kShown, nullptr, {}),
          m_damagedOffset(damaged.offset)
    {
        SetAllowNone(true);
    }

    CPropertyDescriptor* Clone() const override { return new CSuspendedGameProperty(*this); }
    void SetToDefault(void* base) override
    {
        CObjectProperty::SetToDefault(base);
        MemberValue<bool>(base, m_damagedOffset) = false;
    }
    // The record moves as the array of records grows while it is read.
    void CopyValue(void* base, const void* sourceBase, const CPropertyDescriptor* source) override
    {
        CObjectProperty::CopyValue(base, sourceBase, source);
        MemberValue<bool>(base, m_damagedOffset) = MemberValue<bool>(sourceBase, m_damagedOffset);
    }
    void ReadValue(void* base, const DString& name, const DString& text, CFile* file, uint32_t linePosition) override
    {
        ScopedDataErrorsFailRead contained{ScopedDataErrorsFailRead::ContainErrors{}};
        CObjectProperty::ReadValue(base, name, text, file, linePosition);
        if (!contained.Failed())
            return;
        SetValue(base, nullptr);
        MemberValue<bool>(base, m_damagedOffset) = true;
    }

private:
    uint32_t m_damagedOffset;
};
} // namespace

IMPLEMENT_CLASS(CGameStats, CObject, 1.0f, &CGameStats::RegisterProperties);

void CGameStats::RegisterProperties(CClassInfo& info)
{
    const auto notes = Member(&CGameStats::m_UnreadValues);
    auto u32 = [&](const char* name, TypedMember<uint32_t> member) {
        info.AddProperty(
            new CStatsValue<CUIntProperty>(notes, name, member, kShown, 0, PropertySetter<uint32_t>{}, 0, 0));
    };
    u32("Starting Round Number", Member(&CGameStats::m_StartingRoundNumber));
    u32("Ending Round Number", Member(&CGameStats::m_EndingRoundNumber));
    u32("Bricks Destroyed", Member(&CGameStats::m_BricksDestroyed));
    u32("Coins Collected", Member(&CGameStats::m_CoinsCollected));
    u32("Balls Lost", Member(&CGameStats::m_BallsLost));
    u32("Points Scored", Member(&CGameStats::m_PointsScored));
    info.AddProperty(new CStatsValue<CFloatProperty>(notes, "Seconds Played", Member(&CGameStats::m_SecondsPlayed),
                                                     kShown, 0.0f, PropertySetter<float>{}, 0.0f, 0.0f, 0.0f));
    auto time = [&](const char* name, TypedMember<int64_t> member) {
        info.AddProperty(
            new CStatsValue<CTimeProperty>(notes, name, member, kShown, 0, PropertySetter<int64_t>{}, 0, 0, 0));
    };
    time("Start Time", Member(&CGameStats::m_StartTime));
    time("End Time", Member(&CGameStats::m_EndTime));
    u32("Level Of Difficulty", Member(&CGameStats::m_LevelOfDifficulty));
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

bool CGameStats::HasNegativeCounter() const
{
    return m_BricksDestroyed > kMaxCounter || m_CoinsCollected > kMaxCounter || m_BallsLost > kMaxCounter;
}

bool CGameStats::HasImpossibleTime() const
{
    return !std::isfinite(m_SecondsPlayed) || m_SecondsPlayed < 0.0f || m_SecondsPlayed > kMaxSecondsPlayed;
}

bool CGameStats::HasImpossibleRounds() const
{
    return m_EndingRoundNumber >= kMaxRoundsPerSet || m_StartingRoundNumber > m_EndingRoundNumber;
}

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
        clear(m_StartingRoundNumber, true);
        clear(m_EndingRoundNumber, true);
    }
    clear(m_LevelOfDifficulty, m_LevelOfDifficulty >= kDifficultyLevels);
    clear(m_StartTime, impossibleDate(m_StartTime));
    clear(m_EndTime, impossibleDate(m_EndTime) || (m_EndTime != 0 && m_EndTime < m_StartTime));
    return found;
}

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

void CSuspendedGameStats::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CStatsValue<CUIntProperty>(Member(&CSuspendedGameStats::m_UnreadValues), "Balls Left",
                                                    Member(&CSuspendedGameStats::m_BallsLeft), kShown, 0,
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

// ---- CPlayerStatsForRoundSet ---------------------------------------------------------------------

IMPLEMENT_CLASS(CPlayerStatsForRoundSet, CObject, 1.0f, &CPlayerStatsForRoundSet::RegisterProperties);

void CPlayerStatsForRoundSet::RegisterProperties(CClassInfo& info)
{
    using S = CPlayerStatsForRoundSet;
    const auto notes = Member(&S::m_UnreadValues);
    auto u32 = [&](const char* name, TypedMember<uint32_t> member) {
        info.AddProperty(
            new CStatsValue<CUIntProperty>(notes, name, member, kShown, 0, PropertySetter<uint32_t>{}, 0, 0));
    };
    info.AddProperty(new CStringProperty("Round Set Name", Member(&S::m_RoundSetName), kShown, "", {}));
    u32("Last Selected Check Point", Member(&S::m_LastSelectedCheckPoint));
    u32("Consecutive Game Overs On Same Check Point", Member(&S::m_ConsecutiveGameOvers));
    u32("Last Selected Starting Round", Member(&S::m_LastSelectedStartingRound));
    info.AddProperty(
        new CSuspendedGameProperty("Suspended Game", Member(&S::m_SuspendedGame), Member(&S::m_SuspendedGameDamaged)));
    info.AddProperty(new CEmbeddedObjectProperty("Career Totals", Member(&S::m_CareerTotals), kShown));
    info.AddProperty(new CEmbeddedObjectProperty("Career Best", Member(&S::m_CareerBest), kShown));
    info.AddProperty(new CObjectArrayProperty("All Games Played", Member(&S::m_GameCount), Member(&S::m_GameCapacity),
                                              Member(&S::m_AllGamesPlayed), "m_AllGamesPlayed",
                                              CGameStats::SGetClassInfo(), kShown));
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Game Stats");
    u32("Highest Round Completed", Member(&S::m_HighestRoundCompleted));
    info.AddProperty(new CStatsRingsProperty(
        notes, "Most Rings Found Each Round", Member(&S::m_RingCount), Member(&S::m_RingCapacity),
        Member(&S::m_MostRingFoundPerRound), "m_MostRingFoundPerRound", false,
        new CUIntProperty("Most Rings Found", BlockMember<uint32_t>(), kShown, 0, {}, 0, 0), kShown));
    info.AddProperty(new CStatsValue<CBoolProperty>(notes, "All Rounds Open", Member(&S::m_AllRoundsOpen), kShown,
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

void CPlayerStatsForRoundSet::RaiseHighestRoundCompleted(uint32_t round)
{
    m_HighestRoundCompleted = std::max(m_HighestRoundCompleted, round);
}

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
    if (round >= m_RingCount)
        RingsProperty().SetCount(this, round + 1);
    m_MostRingFoundPerRound[round] = std::max(m_MostRingFoundPerRound[round], rings);
}

uint32_t CPlayerStatsForRoundSet::GetMostRingsFound(uint32_t round) const
{
    return round < m_RingCount ? m_MostRingFoundPerRound[round] : 0;
}

bool CPlayerStatsForRoundSet::HasAllRingsInRound(uint32_t round) const
{
    return GetMostRingsFound(round) >= kRingsPerRound;
}

uint32_t CPlayerStatsForRoundSet::GetTotalRingsFound() const
{
    uint32_t total = 0;
    for (uint32_t i = 0; i < m_RingCount; ++i)
        total += std::min(m_MostRingFoundPerRound[i], kRingsPerRound);
    return total;
}

uint32_t CPlayerStatsForRoundSet::CountBetterGames(uint32_t points, uint32_t difficulty) const
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_GameCount; ++i)
        if (m_AllGamesPlayed[i].m_PointsScored > points && m_AllGamesPlayed[i].m_LevelOfDifficulty == difficulty)
            ++count;
    return count;
}

CGameStats* CPlayerStatsForRoundSet::AppendGame(const CGameStats& game)
{
    ArrayProperty<CPlayerStatsForRoundSet>("All Games Played").Resize(this, m_GameCount + 1);
    CGameStats* copy = &m_AllGamesPlayed[m_GameCount - 1];
    copy->CopyFrom(&game);
    return copy;
}

void CPlayerStatsForRoundSet::SetSuspendedGame(CSuspendedGameStats* game)
{
    if (game == m_SuspendedGame)
        return;
    delete m_SuspendedGame;
    m_SuspendedGame = game;
}

// ---- CPlayerStats ----------------------------------------------------------------------------------

IMPLEMENT_CLASS(CPlayerStats, CObject, 1.0f, &CPlayerStats::RegisterProperties);

void CPlayerStats::RegisterProperties(CClassInfo& info)
{
    using P = CPlayerStats;
    info.AddProperty(new CStringProperty("Name", Member(&P::m_Name), kShown, "", {}));
    // A ship or round set the installation lacks falls back to what a new
    // player gets, so the player's progress survives.
    auto* ship = new CListItemProperty("Ship Art", Member(&P::m_ShipArt), &GetSequenceList(), kShown, kDefaultShipName,
                                       {}, false);
    ship->SetFallBackToDefault(true);
    info.AddProperty(ship);
    const auto notes = Member(&P::m_UnreadValues);
    info.AddProperty(new CStatsValue<CUIntProperty>(notes, "Last Selected Difficulty",
                                                    Member(&P::m_LastSelectedDifficulty), kShown, kNormalDifficulty,
                                                    PropertySetter<uint32_t>{}, 0, 0));
    info.AddProperty(new CObjectArrayProperty("Stats For Round Sets", Member(&P::m_RoundSetCount),
                                              Member(&P::m_RoundSetCapacity), Member(&P::m_RoundSets), "m_RoundSets",
                                              CPlayerStatsForRoundSet::SGetClassInfo(), kShown));
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Round Set");
    auto* roundSet =
        new CRoundSetItemProperty("Selected Round Set", Member(&P::m_SelectedRoundSet), kShown, kDefaultRoundSetName);
    roundSet->SetFallBackToDefault(true);
    roundSet->SetOldName("Round Set");
    info.AddProperty(roundSet);
    info.AddProperty(new CStatsValue<CBoolProperty>(
        notes, "A RoundSet Has Been Selected", Member(&P::m_RoundSetSelected), kShown, false, PropertySetter<bool>{}));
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

const char* RecordKeyOf(uint32_t roundSetIndex)
{
    if (roundSetIndex == CPlayerStats::kSelectedRoundSet)
        roundSetIndex = GetStats().GetSelectedRoundSetIndex();
    VirtualArrayBase& list = RoundSetHooks_List();
    return Path_GetFileName(roundSetIndex < list.GetCount() ? list.GetItemName(roundSetIndex) : "");
}

} // namespace

CPlayerStatsForRoundSet* CPlayerStats::GetStatsForRoundSet(uint32_t roundSetIndex)
{
    return GetStatsForRoundSetNamed(RecordKeyOf(roundSetIndex));
}

CPlayerStatsForRoundSet* CPlayerStats::FindStatsForRoundSet(uint32_t roundSetIndex) const
{
    return FindStatsForRoundSetNamed(RecordKeyOf(roundSetIndex));
}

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

CPlayerStatsForRoundSet* CPlayerStats::AddRecord(const char* key)
{
    ArrayProperty<CPlayerStats>("Stats For Round Sets").Resize(this, m_RoundSetCount + 1);
    CPlayerStatsForRoundSet* record = &m_RoundSets[m_RoundSetCount - 1];
    record->ResetToDefaults();
    record->m_RoundSetName = DString(key);
    return record;
}

void CPlayerStats::FindRecordsOfAllRoundSets(std::vector<uint32_t>& recordOfSet) const
{
    VirtualArrayBase& list = RoundSetHooks_List();
    const uint32_t sets = list.GetCount();
    recordOfSet.assign(sets, kNoRecord);
    NameIndex byName;
    const auto nameOf = [this](uint32_t i) { return m_RoundSets[i].m_RoundSetName.CStr(); };
    for (uint32_t set = 0; set < sets; ++set)
    {
        const uint32_t at = byName.Find(Path_GetFileName(list.GetItemName(set)), m_RoundSets, m_RoundSetCount, nameOf);
        if (at < m_RoundSetCount)
            recordOfSet[set] = at;
    }
}

// ---- CStats ------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(CStats, CObject, 1.0f, &CStats::RegisterProperties);

void CStats::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CObjectArrayProperty("Players", Member(&CStats::m_PlayerCount),
                                              Member(&CStats::m_PlayerCapacity), Member(&CStats::m_Players),
                                              "m_Players", CPlayerStats::SGetClassInfo(), kShown));
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Player");
    const auto notes = Member(&CStats::m_UnreadValues);
    info.AddProperty(new CStatsValue<CUIntProperty>(notes, "Current Player", Member(&CStats::m_CurrentPlayer), kShown,
                                                    0, PropertySetter<uint32_t>{}, 0, 0));
    info.AddProperty(new CStatsValue<CUIntProperty>(notes, "Program Launches Since Version Check",
                                                    Member(&CStats::m_ProgramLaunchesSinceVersionCheck), kShown, 3,
                                                    PropertySetter<uint32_t>{}, 0, 0));
    info.AddProperty(new CEmbeddedObjectProperty("All Players Totals", Member(&CStats::m_AllPlayersTotals), kShown));
    info.AddProperty(new CEmbeddedObjectProperty("All Players Best", Member(&CStats::m_AllPlayersBest), kShown));
    info.AddProperty(new CEmbeddedObjectProperty("Current Game", Member(&CStats::m_CurrentGame), kShown));
}

CStats::CStats()
{
    ConstructOwnPropertyValues();
}

CStats::~CStats()
{
    DestructOwnPropertyValues();
}

void CStats::Load()
{
    // Saves of earlier runs killed part way left their temporary files.
    File_RemoveSaveLeftovers(kStatsFileName);
    m_UnreadValues.clear();
    if (ReadStatsFile(*this, kStatsFileName) == StatsFile::kDamaged)
    {
        ResetToDefaults(); // a read that stopped part way leaves nothing of it
        m_UnreadValues.clear();
        KeepDamagedFile(kStatsFileName);
    }
    if (m_PlayerCount == 0)
    {
        auto* guest = new CPlayerStats;
        guest->ResetToDefaults();
        guest->m_Name = s_anonymousGuest.GetText();
        AddPlayer(guest);
    }
    if (m_CurrentPlayer >= m_PlayerCount)
        m_CurrentPlayer = m_PlayerCount - 1;
    ReportDroppedSuspendedGames();
    ClearImpossibleRecords();
}

void CStats::ReportDroppedSuspendedGames()
{
    bool dropped = false;
    for (uint32_t p = 0; p < m_PlayerCount; ++p)
        for (uint32_t r = 0; r < m_Players[p].GetRoundSetRecordCount(); ++r)
        {
            CPlayerStatsForRoundSet& record = *m_Players[p].GetRoundSetRecord(r);
            CSuspendedGameStats* game = record.GetSuspendedGame();
            if (!record.m_SuspendedGameDamaged && !(game && !game->m_UnreadValues.empty()))
                continue;
            std::string reason = s_suspendedUnreadable.CStr();
            if (game && !game->m_UnreadValues.empty())
                reason = Replace2(s_suspendedValueUnreadable.CStr(), game->m_UnreadValues[0].field.CStr(),
                                  ObjectFile_QuotePiece(game->m_UnreadValues[0].value).CStr());
            record.m_SuspendedGameDamaged = false;
            record.SetSuspendedGame(nullptr);
            dropped = true;
            ShowSuspendedGameDropped(m_Players[p].m_Name.CStr(), reason);
        }
    if (dropped)
        Save();
}

void CStats::ClearImpossibleRecords()
{
    MendedValues mended;
    for (uint32_t p = 0; p < m_PlayerCount; ++p)
    {
        CPlayerStats& player = m_Players[p];
        const std::string ofPlayer = PlaceOfPlayer(player);
        mended.AddUnread(ofPlayer, player.m_UnreadValues);
        mended.MendValue(ofPlayer, "Last Selected Difficulty", player.m_LastSelectedDifficulty,
                         player.m_LastSelectedDifficulty >= kDifficultyLevels, kNormalDifficulty);
        for (uint32_t r = 0; r < player.GetRoundSetRecordCount(); ++r)
        {
            CPlayerStatsForRoundSet& record = *player.GetRoundSetRecord(r);
            const std::string ofRecord = PlaceOfRecord(player, record);
            mended.AddUnread(ofRecord, record.m_UnreadValues);
            // Rounds and check points of a set are below what a set holds.
            auto round = [&](const char* field, uint32_t& value) {
                mended.MendValue(ofRecord, field, value, value >= kMaxRoundsPerSet, 0);
            };
            round("Last Selected Check Point", record.m_LastSelectedCheckPoint);
            round("Last Selected Starting Round", record.m_LastSelectedStartingRound);
            round("Highest Round Completed", record.m_HighestRoundCompleted);
            mended.MendValue(ofRecord, "Consecutive Game Overs On Same Check Point", record.m_ConsecutiveGameOvers,
                             record.m_ConsecutiveGameOvers > kMaxCounter, 0);
            for (uint32_t i = 0; i < record.GetRingRoundCount(); ++i)
            {
                const uint32_t rings = record.GetMostRingsFound(i);
                if (rings > kMaxCounter)
                {
                    mended.Add(ofRecord, DString("Most Rings Found Each Round"),
                               DString(std::to_string(rings).c_str()));
                    record.ClearRingsFound(i);
                }
            }
            mended.MendGame(ofRecord + ", " + s_placeTotals.CStr(), record.m_CareerTotals);
            mended.MendGame(ofRecord + ", " + s_placeBest.CStr(), record.m_CareerBest);
            for (uint32_t g = 0; g < record.GetGameCount(); ++g)
            {
                std::string game = s_placeGame.CStr();
                game.replace(game.find("%u"), 2, std::to_string(g + 1));
                std::string place = ofRecord;
                place += ", ";
                place += game;
                mended.MendGame(place, *record.GetGame(g));
            }
        }
    }
    mended.MendGame(s_placeAllTotals.CStr(), m_AllPlayersTotals);
    mended.MendGame(s_placeAllBest.CStr(), m_AllPlayersBest);
    mended.MendGame(s_placeCurrentGame.CStr(), m_CurrentGame);
    mended.AddUnread(s_placeFile.CStr(), m_UnreadValues);
    if (mended.Empty())
        return;
    DString text(s_impossibleRecordsText.GetText());
    text.ReplaceFirst("%s", DString(kStatsFileName));
    ShowMessageBox(s_impossibleRecordsTitle.CStr(), (text.CStr() + mended.Text()).c_str());
    Save();
}

bool CStats::Save()
{
    // An unchanged text writes nothing (SaveToFile compares it with the
    // file), and leaves a read-only mark as it was; a write clears it.
    File_ClearSaveFailure();
    if (SaveToFile(kStatsFileName, kSaveFlags | kFileClearReadOnly))
        return true;
    // Every failure is said: each save that fails loses what it held.
    std::error_code error;
    std::string reason = File_LastSaveFailure();
    if (std::filesystem::is_directory(kStatsFileName, error))
        reason = std::make_error_code(std::errc::is_a_directory).message();
    else if (reason.empty())
        reason = "the file could not be written";
    ShowMessageBox(s_saveFailedTitle.CStr(), Replace2(s_saveFailedText.CStr(), kStatsFileName, reason).c_str());
    return false;
}

void CStats::AddPlayer(CPlayerStats* player)
{
    const uint32_t at = m_PlayerCount == 0 ? 0 : m_PlayerCount - 1;
    ArrayProperty<CStats>("Players").Resize(this, m_PlayerCount + 1, at);
    m_Players[at].CopyFrom(player);
    delete player;
    m_CurrentPlayer = at;
}

void CStats::DeletePlayer(uint32_t index)
{
    if (index >= m_PlayerCount)
        return;
    ArrayProperty<CStats>("Players").Resize(this, m_PlayerCount - 1, index);
    if (m_CurrentPlayer == index)
        m_CurrentPlayer = 0;
    else if (m_CurrentPlayer > index)
        --m_CurrentPlayer;
}

uint32_t CStats::GetSelectedRoundSetIndex()
{
    CPlayerStats* player = GetCurrentPlayer();
    if (!player)
        return RoundSetHooks_List().FindOrReportMissing(kDefaultRoundSetName, VirtualArrayBase::kNoIndex);
    if (!player->m_RoundSetSelected)
    {
        player->m_SelectedRoundSet =
            RoundSetHooks_List().FindOrReportMissing(kDefaultRoundSetName, VirtualArrayBase::kNoIndex);
        player->m_RoundSetSelected = true;
    }
    return player->m_SelectedRoundSet;
}

void CStats::SetSelectedRoundSet(uint32_t index)
{
    if (CPlayerStats* player = GetCurrentPlayer())
    {
        player->m_SelectedRoundSet = index;
        player->m_RoundSetSelected = true;
    }
}

uint32_t CStats::GetCurrentShipArt()
{
    if (CPlayerStats* player = GetCurrentPlayer())
        return player->m_ShipArt;
    return GetSequenceList().FindOrReportMissing(kDefaultShipName, VirtualArrayBase::kNoIndex);
}

CPlayerStatsForRoundSet* CStats::GetCurrentRoundSetStats()
{
    CPlayerStats* player = GetCurrentPlayer();
    // This object's selection, which is the run's one for the singleton.
    return player ? player->GetStatsForRoundSet(GetSelectedRoundSetIndex()) : nullptr;
}

CSuspendedGameStats* CStats::GetResumableGame()
{
    CPlayerStatsForRoundSet* record = GetCurrentRoundSetStats();
    CSuspendedGameStats* game = record ? record->GetSuspendedGame() : nullptr;
    if (!game)
        return nullptr;
    const bool impossible[] = {
        game->m_EndingRoundNumber >= RoundSetHooks_CurrentSetRoundCount(),
        game->HasImpossibleRounds(),
        game->m_LevelOfDifficulty >= std::size(s_difficultyNames),
        game->m_BallsLeft > kMaxSpareBalls,
        game->HasImpossibleTime(),
        game->HasImpossibleScore(),
        game->HasNegativeCounter(),
        game->m_GamesFinished > 1 || game->m_FlagReadOutOfRange,
    };
    static_assert(std::size(impossible) == std::size(s_suspendedReasons));
    const bool* found = std::find(std::begin(impossible), std::end(impossible), true);
    if (found == std::end(impossible))
        return game;
    ShowSuspendedGameDropped(GetCurrentPlayer()->m_Name.CStr(),
                             s_suspendedReasons[found - std::begin(impossible)].CStr());
    record->SetSuspendedGame(nullptr);
    Save();
    return nullptr;
}

CGameStats* CStats::ArchiveCurrentGame()
{
    CPlayerStatsForRoundSet* record = GetCurrentRoundSetStats();
    return record ? record->AppendGame(m_CurrentGame) : nullptr;
}

uint32_t CStats::CountBetterGamesAllPlayers(uint32_t points, uint32_t difficulty)
{
    if (m_PlayerCount == 0)
        return 0;
    const uint32_t roundSet = GetSelectedRoundSetIndex();
    uint32_t count = 0;
    // A player who never played the set has no games in it, and gets no record.
    for (uint32_t i = 0; i < m_PlayerCount; ++i)
        if (const CPlayerStatsForRoundSet* record = m_Players[i].FindStatsForRoundSet(roundSet))
            count += record->CountBetterGames(points, difficulty);
    return count;
}

// ---- the run's statistics ------------------------------------------------------------------------------

CStats& GetStats()
{
    if (g_statsOverride)
        return *g_statsOverride;
    if (!g_stats)
    {
        g_stats = new CStats;
        g_stats->Load();
        std::atexit(SaveStats);
        Process_AddAbruptExitSave(SaveStats); // a lost display skips the atexit handlers
    }
    return *g_stats;
}

void OverrideStats(CStats* stats)
{
    g_statsOverride = stats;
}

void SaveStats()
{
    if (!g_stats)
        return;
    g_stats->Save();
    delete g_stats;
    g_stats = nullptr;
}

bool AddGameToStats(CStats& stats)
{
    CPlayerStatsForRoundSet* record = stats.GetCurrentRoundSetStats();
    CGameStats& game = stats.GetCurrentGame();
    game.m_GamesFinished = 1;
    if (record)
    {
        record->m_CareerTotals.MergeTotals(game);
        record->m_CareerBest.MergeBest(game);
    }
    stats.GetAllPlayersTotals().MergeTotals(game);
    stats.GetAllPlayersBest().MergeBest(game);
    return stats.Save();
}

const DString& GetDifficultyName(int32_t level)
{
    const bool known = level >= 0 && level < int32_t(std::size(s_difficultyNames));
    return s_difficultyNames[known ? level : int32_t(kNormalDifficulty)].GetText();
}

uint32_t GetDifficultyFromName(const char* text)
{
    for (uint32_t i = 0; i < std::size(s_difficultyNames); ++i)
        if (text && std::strcmp(text, s_difficultyNames[i].CStr()) == 0)
            return i;
    return kNormalDifficulty;
}
