/*
 * Keeps the statistics of all players for the run: they are loaded on the first call of GetStats,
 * mended where values are unreadable or impossible, and written back by Save. Load reads the file,
 * or sets a hopeless one aside and starts from defaults, then names nameless players, makes sure
 * there is a player, and drops or resets what no game could have produced, telling the player in
 * message boxes. Two prints of the file, size and checksum, run through this: m_asRead is what the
 * run started from, m_onDisk what it last saw. They decide whether a copy is still worth keeping
 * and whether another program wrote the file. Mending steps must word their message before they
 * save, because the copy they mention is made from the file as it was read.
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
#include "foundation/CFileBuf.h"
#include "foundation/Crc32.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/KeptCopy.h"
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
#include "objects/ObjectFileStream.h"
#include "objects/ObjectReadRecovery.h"
#include "objects/VirtualArrayBase.h"
#include "platform/Process.h"
#include "game/stats/StatsProperties.h"

namespace
{
// Every property reset, then the text file read as given (no data folder).
constexpr uint32_t kLoadFlags = kFileCompressed | kFileWholeInMemory | kFileNameAsIs;
constexpr uint32_t kSaveFlags = kFileCompressed | kFileNameAsIs;

const LocalizedText s_anonymousGuest("Anonymous Guest", "Name of the player made when there is none");
// The difficulty levels' names, by level (the dialogs' buttons show them too).
const LocalizedText s_difficultyNames[] = {
    LocalizedText("Easy", "Level of difficulty"),
    LocalizedText("Normal", "Level of difficulty"),
    LocalizedText("Hard", "Level of difficulty"),
    LocalizedText("Insane", "Level of difficulty"),
};
// The names are indexed by level, so the table must have exactly one entry per level.
static_assert(std::size(s_difficultyNames) == kDifficultyLevels);
const LocalizedText s_damagedTitle("Player Statistics Damaged", "Title of the box shown when Stats.dat does not read");
// The placeholders here and in the other patterns are filled by position, not by meaning, so a
// translation must keep them in the same order.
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
const LocalizedText s_suspendedValueImpossible("one of its values is not one a game can make (\"%s\" was \"%s\").",
                                               "Reason a suspended game can not be resumed: the field, the value");
const LocalizedText s_impossibleRecordsTitle("Player Statistics Mended",
                                             "Title of the box shown when Stats.dat holds impossible records");
const LocalizedText s_impossibleRecordsText("The player statistics in \"%s\" held values that do not read or that no "
                                            "game can make (a score or count read from a negative number, a round "
                                            "past the last a set can hold, an unknown level of difficulty, or a time "
                                            "or date that is not one). They are not records: they were set to 0 (or "
                                            "the field's default), and everything else was kept:",
                                            "%s: the file name; a list of the values follows");
// Three placeholders: MendedValues::Add fills the first two through Replace2 and the last by
// searching from the end.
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
// Far more spare balls than a game collects, far fewer than a count read
// from a negative number.
constexpr uint32_t kMaxSpareBalls = 1000;
const LocalizedText s_repairedTitle("Player Statistics Repaired",
                                    "Title of the box shown when parts of Stats.dat did not read");
const LocalizedText s_repairedText("Parts of the player statistics in \"%s\" were damaged. Everything that could "
                                   "be read was kept; what was dropped or changed:",
                                   "%s: the file name; a list of places follows");
const LocalizedText s_keptAsRead("The file as it was read was kept as \"%s\".",
                                 "%s: the name the damaged file was copied to");
const LocalizedText s_namelessRecord("a record of a round set without a name was dropped.",
                                     "A repair of Stats.dat, after the player's name");
const LocalizedText s_unnamedPlayer("Player %u", "Name given to a player whose name in Stats.dat is empty");
const LocalizedText s_unnamedPlayerNamed("A player without a name was named \"%s\".",
                                         "A repair of Stats.dat: the name given");
const LocalizedText s_changedTitle("Player Statistics Changed",
                                   "Title of the box shown when Stats.dat was changed by another program");
const LocalizedText s_changedText("\"%s\" was changed by another program while the game ran. That version was "
                                  "kept as \"%s\", and the game's statistics are saved in its place.",
                                  "%s: the file name, then the name the other version was kept under");
// The size goes in as text and the limit as whole megabytes; ReadStatsFile fills both, and a
// translation must keep both marks.
const LocalizedText s_tooLargeText("It would hold %s bytes once unpacked, more than the %u MB a player's "
                                   "statistics hold.",
                                   "%s: the file's size, %u: the limit in MB");
const LocalizedText s_saveFailedTitle("Player Statistics Not Saved", "Title of the box shown when a save fails");
const LocalizedText s_saveFailedText("The player statistics could not be saved to \"%s\": %s",
                                     "%s: the file name, then the system's reason");

// Fills the first two "%s" of a pattern. A pattern with only one leaves b unused, which
// KeptAsReadSentence relies on.
std::string Replace2(const char* pattern, const std::string& a, const std::string& b)
{
    std::string out(pattern);
    const size_t first = out.find("%s");
    if (first != std::string::npos)
        out.replace(first, 2, a);
    // The search goes on behind the inserted text, so a "%s" inside it is not taken for the second
    // placeholder. With a pattern starting "%s" and a of 4 characters, it resumes at position 4.
    const size_t second = out.find("%s", first == std::string::npos ? 0 : first + a.size());
    if (second != std::string::npos)
        out.replace(second, 2, b);
    return out;
}

// Builds the message as introduction, reason, closing sentence and tail. The tail is used while
// loading, to say where the damaged file was kept.
void ShowSuspendedGameDropped(const char* player, const std::string& reason, const std::string& tail = "")
{
    std::string text = Replace2(s_suspendedDamagedText.CStr(), ObjectFile_QuotePiece(player).CStr(), kStatsFileName);
    text = text + " " + reason + " " + s_suspendedDamagedEnd.CStr() + tail;
    ShowMessageBox(s_suspendedDamagedTitle.CStr(), text.c_str());
}

// The values Load mended, one line each: where, the field, the value as
// the file held it (a short piece).
class MendedValues
{
public:
    // Only writes the line; changing the value is up to the caller.
    void Add(const std::string& place, const DString& field, const DString& value)
    {
        std::string line = Replace2(s_mendedValue.CStr(), place, field.CStr());
        // Searched from the end because the place may hold a player's name that itself contains
        // "%s"; the pattern's own last mark comes after it.
        const size_t last = line.rfind("%s");
        if (last != std::string::npos)
            line.replace(last, 2, ObjectFile_QuotePiece(value).CStr());
        m_lines.push_back(line);
    }
    // For lines that are already complete sentences, as ReportRepairs has them.
    void AddLine(const std::string& line) { m_lines.push_back(line); }
    void AddUnread(const std::string& place, StatsUnreadValues& unread)
    {
        for (const StatsUnreadValue& value : unread)
            Add(place, value.field, value.value);
        // Emptied once listed, so the same notes are not reported a second time.
        unread.clear();
    }
    // Each value of the game that no game can make becomes 0 (as
    // CGameStats::ClearImpossibleValues decides) and is listed.
    void MendGame(const std::string& place, CGameStats& game)
    {
        // Values that did not read come first, then those that read but are impossible.
        AddUnread(place, game.m_UnreadValues);
        // ClearImpossibleValues changes the game in place and returns only whether it changed
        // anything. The copy makes it possible to find the changed fields and show what they held.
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
            // A difference means the field was mended; the text comes from the copy, since the
            // game already holds the new value.
            if (!property->ValuesEqual(now, was, property))
                Add(place, property->GetNameString(), property->ToText(was));
        }
    }
    // The caller decides what is impossible and which value replaces it; a possible value is
    // neither listed nor touched.
    void MendValue(const std::string& place, const char* field, uint32_t& value, bool impossible, uint32_t fallback)
    {
        if (!impossible)
            return;
        // Must come before the assignment, as value refers to the field itself and the old number
        // would be gone.
        Add(place, DString(field), DString(std::to_string(value).c_str()));
        value = fallback;
    }
    bool Empty() const { return m_lines.empty(); }
    // The first few lines, and how many more there were.
    std::string Text() const
    {
        // Keeps the box readable: with 15 lines the first 12 are shown, followed by a line saying
        // 3 more.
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

// A value of a suspended game that no game can make (as
// CGameStats::ClearImpossibleValues decides): the reason it names it.
bool FirstImpossibleValue(const CSuspendedGameStats& game, std::string& reason)
{
    // Works on a copy, so the suspended game itself stays as it is until the caller drops it.
    CSuspendedGameStats mended;
    mended.CopyFrom(&game);
    if (!mended.ClearImpossibleValues())
        return false;
    // Compares the fields registered for CGameStats and names the first that differs. The reason
    // is written only when true is returned, so the caller's default text survives otherwise.
    const CClassInfo* info = CGameStats::SGetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); ++i)
    {
        CPropertyDescriptor* property = info->GetProperty(i);
        if (!property->ValuesEqual(&mended, &game, property))
        {
            reason = Replace2(s_suspendedValueImpossible.CStr(), property->GetNameString().CStr(),
                              ObjectFile_QuotePiece(property->ToText(&game)).CStr());
            return true;
        }
    }
    return false;
}

// The name comes from the file, so only a quoted piece of it goes into the message.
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

// Made by GetStats, and saved and deleted by SaveStats; null before and after.
CStats* g_stats = nullptr;
// Not owned. While it is set, GetStats returns it, and SaveStats still deals only with g_stats.
CStats* g_statsOverride = nullptr;

// A copy of the file as it is on disk under a free name; "(not kept)" when
// it could not be made.
std::string CopyBeside(const char* path, const char* kind)
{
    const std::string kept = File_KeepCopyBeside(path, kind);
    return kept.empty() ? "(not kept)" : kept;
}

// Keeps an unreadable file under the first free name "<file>.damaged",
// "<file>.damaged 01", … and says so; the run goes on with the defaults.
void KeepDamagedFile(const char* path, const std::string& why)
{
    std::error_code error;
    std::string kept = File_FreeNameBeside(path, ".damaged");
    // The comma runs the rename first and then tests its error code, so a failed move is reported
    // as not kept. Unlike CopyBeside, this moves the file away and leaves the name free for new
    // statistics.
    if (kept.empty() || (std::filesystem::rename(path, kept, error), error))
        kept = "(not kept)";
    ShowMessageBox(s_damagedTitle.CStr(), (Replace2(s_damagedText.CStr(), path, kept) + why).c_str());
}

// What the file holds once unpacked, from its first bytes: a compressed
// block's stated size (tag 1, packed and plain sizes), else its size.
uint64_t UnpackedSize(const char* path)
{
    // Nine bytes are enough: the tag, four bytes of packed size and four of plain size.
    std::string head;
    uint64_t size = 0;
    uint64_t time = 0;
    // A file that can not be opened counts as 0, which passes the size limit and leaves it to the
    // real read to fail.
    if (!File_ReadDiskFileStart(path, 0, 9, head, &size, &time))
        return 0;
    if (head.size() < 9 || head[0] != 1)
        return size;
    // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
    // spread its sign over the upper bits.
    const auto byte = [&](size_t i) { return uint32_t(uint8_t(head[i])); };
    // Lowest byte first: bytes 5 to 8 of 00 00 10 00 give 0x10 << 16, which is 1048576.
    return byte(5) | byte(6) << 8 | byte(7) << 16 | byte(8) << 24;
}

// What a read or save saw of the file: its size and checksum, or nothing.
StatsDiskPrint PrintOnDisk(const char* path)
{
    // The file's time is not part of the print, so a file rewritten with the same content counts
    // as unchanged. One that can not be read gives the empty print, with present unset.
    std::string bytes;
    uint64_t size = 0;
    uint64_t time = 0;
    if (!File_ReadDiskFileStart(path, 0xFFFFFFFFu, 0, bytes, &size, &time))
        return StatsDiskPrint{};
    return StatsDiskPrint{true, size, Crc32(bytes.data(), uint32_t(bytes.size()))};
}

} // namespace

// Tells apart no file, a damaged one and one that was read. After kDamaged the object may be
// partly filled, so the caller must reset it, as Load does. The repairs pointer may be null.
StatsFile ReadStatsFile(CStats& stats, const char* path, std::vector<std::string>* repairs)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return StatsFile::kAbsent;
    // An empty file is treated like a missing one: the game starts fresh without setting it aside
    // or showing a message.
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) == 0 && !error)
        return StatsFile::kAbsent;
    // Something else, such as a directory, stands under that name.
    if (!std::filesystem::is_regular_file(status))
        return StatsFile::kDamaged;
    // Checked before loading, so a small compressed file that unpacks to an enormous text is
    // refused without being unpacked.
    if (const uint64_t size = UnpackedSize(path); size > kMaxStatsFileSize)
    {
        if (repairs)
        {
            std::string why = s_tooLargeText.CStr();
            why.replace(why.find("%s"), 2, std::to_string(size));
            // Shifting by 20 turns bytes into megabytes: 67108864 would become 64.
            why.replace(why.find("%u"), 2, std::to_string(kMaxStatsFileSize >> 20));
            *repairs = {why};
        }
        return StatsFile::kDamaged;
    }
    // This scope and the next must live until LoadFromFile has returned; the second gathers the
    // notes that are handed back as repairs.
    ScopedDataErrorsFailRead tolerant;
    ScopedObjectReadRecovery recovery;
    const bool read = stats.LoadFromFile(path, kLoadFlags);
    if (repairs)
        *repairs = recovery.Notes();
    return read ? StatsFile::kRead : StatsFile::kDamaged;
}

// ---- CStats ------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(CStats, CObject, 1.0f, &CStats::RegisterProperties);

// AddPlayer and DeletePlayer find the array by the name "Players", so that name must stay the same
// in all three places.
void CStats::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CObjectArrayProperty("Players", Member(&CStats::m_PlayerCount),
                                              Member(&CStats::m_PlayerCapacity), Member(&CStats::m_Players),
                                              "m_Players", CPlayerStats::SGetClassInfo(), kStatsShown));
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Player");
    const auto notes = Member(&CStats::m_UnreadValues);
    // Any number is accepted here; Load brings it into range once the number of players is
    // settled.
    info.AddProperty(new CStatsValue<CUIntProperty>(notes, "Current Player", Member(&CStats::m_CurrentPlayer),
                                                    kStatsShown, 0, PropertySetter<uint32_t>{}, 0, 0));
    info.AddProperty(new CStatsValue<CUIntProperty>(notes, "Program Launches Since Version Check",
                                                    Member(&CStats::m_ProgramLaunchesSinceVersionCheck), kStatsShown, 3,
                                                    PropertySetter<uint32_t>{}, 0, 0));
    info.AddProperty(
        new CEmbeddedObjectProperty("All Players Totals", Member(&CStats::m_AllPlayersTotals), kStatsShown));
    info.AddProperty(new CEmbeddedObjectProperty("All Players Best", Member(&CStats::m_AllPlayersBest), kStatsShown));
    info.AddProperty(new CEmbeddedObjectProperty("Current Game", Member(&CStats::m_CurrentGame), kStatsShown));
}

CStats::CStats()
{
    ConstructOwnPropertyValues();
}

CStats::~CStats()
{
    DestructOwnPropertyValues();
}

// The order of the steps matters: the disk print is taken before reading, damage is dealt with
// before mending, and a player exists before the current index is corrected. Afterwards there is
// at least one player and m_CurrentPlayer is valid.
void CStats::Load()
{
    // Saves of earlier runs killed part way left their temporary files.
    File_RemoveSaveLeftovers(kStatsFileName);
    m_UnreadValues.clear();
    m_keptAsRead.clear();
    // Both start out equal. m_asRead then stays for the run, while m_onDisk follows each save.
    m_asRead = m_onDisk = PrintOnDisk(kStatsFileName);
    std::vector<std::string> repairs;
    if (ReadStatsFile(*this, kStatsFileName, &repairs) == StatsFile::kDamaged)
    {
        ResetToDefaults(); // a read that stopped part way leaves nothing of it
        // Notes from the abandoned read would otherwise show up as mended values of statistics
        // that are now defaults.
        m_UnreadValues.clear();
        KeepDamagedFile(kStatsFileName, repairs.empty() ? std::string() : " " + repairs[0]);
        // The reason has been shown with the damaged file; the defaults themselves need no repair
        // message.
        repairs.clear();
        // The file was moved away, so nothing is expected on disk. If the move failed, the next
        // Save finds a file it does not know and copies it before writing.
        m_onDisk = StatsDiskPrint{};
    }
    // May add to the repairs, so it has to run before they are reported.
    NameUnnamed(repairs);
    ReportRepairs(repairs);
    if (m_PlayerCount == 0)
    {
        auto* guest = new CPlayerStats;
        guest->ResetToDefaults();
        guest->m_Name = s_anonymousGuest.GetText();
        // Hands the guest over: AddPlayer copies it, deletes it and makes it the current player.
        AddPlayer(guest);
    }
    // There is at least one player by now, so the subtraction can not wrap: with 2 players, a
    // stored index of 7 becomes 1.
    if (m_CurrentPlayer >= m_PlayerCount)
        m_CurrentPlayer = m_PlayerCount - 1;
    ReportDroppedSuspendedGames();
    ClearImpossibleRecords();
}

// Removes a game for one of three causes: a field noted as unread, a read that failed as a whole,
// or a value no game can make. The player gets one message per game, and the file is saved once at
// the end.
void CStats::ReportDroppedSuspendedGames()
{
    bool dropped = false;
    for (uint32_t p = 0; p < m_PlayerCount; ++p)
        for (uint32_t r = 0; r < m_Players[p].GetRoundSetRecordCount(); ++r)
        {
            CPlayerStatsForRoundSet& record = *m_Players[p].GetRoundSetRecord(r);
            CSuspendedGameStats* game = record.GetSuspendedGame();
            // The general reason, used when only the damage flag is set and no field can be named.
            std::string reason = s_suspendedUnreadable.CStr();
            // Unread fields are looked at first, because the box can then show the text the file
            // really held. FirstImpossibleValue runs only for a game without such notes and
            // without the flag.
            if (game && !game->m_UnreadValues.empty())
                reason = Replace2(s_suspendedValueUnreadable.CStr(), game->m_UnreadValues[0].field.CStr(),
                                  ObjectFile_QuotePiece(game->m_UnreadValues[0].value).CStr());
            else if (!record.m_SuspendedGameDamaged && !(game && FirstImpossibleValue(*game, reason)))
                continue;
            // Cleared together with the game, so the same loss is not reported again.
            record.m_SuspendedGameDamaged = false;
            record.SetSuspendedGame(nullptr);
            dropped = true;
            ShowSuspendedGameDropped(m_Players[p].m_Name.CStr(), reason, " " + KeptAsReadSentence());
        }
    // Saving waits until the loop is done, so the copy named in the boxes is made from the file as
    // read and not from a mended one.
    if (dropped)
        Save();
}

// Goes through players, their records, career figures and stored games, then the figures shared by
// all players, and gathers the changes for a single message. Suspended games are left out, since
// ReportDroppedSuspendedGames drops those whole.
void CStats::ClearImpossibleRecords()
{
    MendedValues mended;
    for (uint32_t p = 0; p < m_PlayerCount; ++p)
    {
        CPlayerStats& player = m_Players[p];
        const std::string ofPlayer = PlaceOfPlayer(player);
        mended.AddUnread(ofPlayer, player.m_UnreadValues);
        // Falls back to normal difficulty and not to 0, which is itself a valid level.
        mended.MendValue(ofPlayer, "Last Selected Difficulty", player.m_LastSelectedDifficulty,
                         player.m_LastSelectedDifficulty >= kDifficultyLevels, kNormalDifficulty);
        for (uint32_t r = 0; r < player.GetRoundSetRecordCount(); ++r)
        {
            CPlayerStatsForRoundSet& record = *player.GetRoundSetRecord(r);
            const std::string ofRecord = PlaceOfRecord(player, record);
            mended.AddUnread(ofRecord, record.m_UnreadValues);
            // Rounds and check points of a set are below what a set holds.
            auto round = [&](const char* field, uint32_t& value) {
                // Rounds count from 0, so kMaxRoundsPerSet itself is already too high.
                mended.MendValue(ofRecord, field, value, value >= kMaxRoundsPerSet, 0);
            };
            round("Last Selected Check Point", record.m_LastSelectedCheckPoint);
            round("Last Selected Starting Round", record.m_LastSelectedStartingRound);
            round("Highest Round Completed", record.m_HighestRoundCompleted);
            mended.MendValue(ofRecord, "Consecutive Game Overs On Same Check Point", record.m_ConsecutiveGameOvers,
                             record.m_ConsecutiveGameOvers > kMaxCounter, 0);
            for (uint32_t i = 0; i < record.GetRingRoundCount(); ++i)
            {
                // GetMostRingsFound returns a copy, so MendValue could not write the count back;
                // it is listed and cleared in two steps instead.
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
                // Games are numbered from 1 for the reader: index 0 is shown as game 1.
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
    // What is left are the file's own fields, such as the current player.
    mended.AddUnread(s_placeFile.CStr(), m_UnreadValues);
    // With nothing to mend there is no box and no save, and the file stays untouched.
    if (mended.Empty())
        return;
    DString text(s_impossibleRecordsText.GetText());
    text.ReplaceFirst("%s", DString(kStatsFileName));
    // Must come before Save, which would overwrite the file that the copy is made from.
    const std::string kept = KeptAsReadSentence();
    ShowMessageBox(s_impossibleRecordsTitle.CStr(), (text.CStr() + mended.Text() + "\n" + kept).c_str());
    Save();
}

// Writes the whole text into a memory buffer just to measure it. The result is the size before
// compression, the same measure that ReadStatsFile holds against kMaxStatsFileSize.
uint32_t CStats::TextSize()
{
    ObjectFileStream text;
    text.OpenOnBuffer(new CFileBuf, kFileCreate | kFileWrite, true);
    // Indentation adds characters, so it has to match what a real save would write or the size
    // would be wrong.
    text.SetAutoIndent(IndentWhenSaved());
    WriteAscii(&text, true);
    const uint32_t size = text.Tell();
    text.Abandon();
    return size;
}

// Drops records without a round set name and gives nameless players a name, adding one line to the
// repairs for each change.
void CStats::NameUnnamed(std::vector<std::string>& repairs)
{
    for (uint32_t p = 0; p < m_PlayerCount; ++p)
    {
        CPlayerStats& player = m_Players[p];
        // Runs backwards, because deleting a record moves the later ones down. The test happens
        // before the decrement, so 3 records are visited as 2, 1, 0, and with none the unsigned
        // index never reaches the body.
        for (uint32_t r = player.GetRoundSetRecordCount(); r-- > 0;)
            if (player.GetRoundSetRecord(r)->m_RoundSetName.IsEmpty())
            {
                // No set is named "": what it held belongs to none.
                player.DeleteRoundSetRecord(r);
                repairs.push_back(PlaceOfPlayer(player) + ": " + s_namelessRecord.CStr());
            }
        if (player.m_Name.IsNotEmpty())
            continue;
        std::string name = s_unnamedPlayer.CStr();
        // Numbered from 1: the player at index 0 becomes "Player 1".
        name.replace(name.find("%u"), 2, std::to_string(p + 1));
        player.m_Name = DString(name.c_str());
        std::string line = s_unnamedPlayerNamed.CStr();
        line.replace(line.find("%s"), 2, name);
        repairs.push_back(line);
    }
}

// Makes the copy on the first call and remembers its name, so several boxes of one load speak of
// the same file. A failed attempt is remembered as well and not repeated.
std::string CStats::KeptAsReadSentence()
{
    if (m_keptAsRead.empty())
    {
        // Only the file this run read: once it was saved over, it is gone.
        const StatsDiskPrint now = PrintOnDisk(kStatsFileName);
        // Compares with m_asRead and not m_onDisk: after a save the file matches the latter but no
        // longer holds the damaged original.
        m_keptAsRead = now.present && now == m_asRead ? CopyBeside(kStatsFileName, ".damaged") : "(not kept)";
    }
    return Replace2(s_keptAsRead.CStr(), m_keptAsRead, "");
}

// Shows the repairs in one box and saves the mended state; an empty list does neither. Long lists
// are shortened by MendedValues::Text.
void CStats::ReportRepairs(const std::vector<std::string>& repairs)
{
    if (repairs.empty())
        return;
    MendedValues list;
    for (const std::string& line : repairs)
        list.AddLine(line);
    DString text(s_repairedText.GetText());
    text.ReplaceFirst("%s", DString(kStatsFileName));
    const std::string kept = KeptAsReadSentence();
    ShowMessageBox(s_repairedTitle.CStr(), (text.CStr() + list.Text() + "\n" + kept).c_str());
    Save();
}

// Returns true if the statistics were saved; otherwise it has already told the player why. It
// checks for a foreign version, measures the text, writes it and takes a new print.
bool CStats::Save()
{
    // A file another program wrote since this run read or saved it (a
    // restored copy) is kept beside before it is written over.
    const StatsDiskPrint now = PrintOnDisk(kStatsFileName);
    // A file that appeared where there was none also counts, since m_onDisk is then empty.
    if (now.present && !(now == m_onDisk))
    {
        const std::string kept = CopyBeside(kStatsFileName, ".other");
        ShowMessageBox(s_changedTitle.CStr(), Replace2(s_changedText.CStr(), kStatsFileName, kept).c_str());
    }
    // An unchanged text writes nothing (SaveToFile compares it with the
    // file), and leaves a read-only mark as it was; a write clears it. A
    // text the next start would refuse is not written.
    File_ClearSaveFailure();
    const uint32_t size = TextSize();
    // Notes the excess as the failure, so that the reason fetched further down is not empty.
    if (size > kMaxStatsFileSize)
        File_NoteSaveTooLarge(size, kMaxStatsFileSize);
    // The size test comes first, so a text over the limit never reaches SaveToFile and the file on
    // disk stays as it is.
    const bool saved = size <= kMaxStatsFileSize && SaveToFile(kStatsFileName, kSaveFlags | kFileClearReadOnly);
    // Taken after a failure too, so the next save does not mistake the present file for another
    // program's work.
    m_onDisk = PrintOnDisk(kStatsFileName);
    if (saved)
        return true;
    // Every failure is said: each save that fails loses what it held.
    std::error_code error;
    std::string reason = File_LastSaveFailure();
    // A directory under the file's name gets the system's own wording, whatever failure was
    // recorded.
    if (std::filesystem::is_directory(kStatsFileName, error))
        reason = std::make_error_code(std::errc::is_a_directory).message();
    else if (reason.empty())
        reason = "the file could not be written";
    ShowMessageBox(s_saveFailedTitle.CStr(), Replace2(s_saveFailedText.CStr(), kStatsFileName, reason).c_str());
    return false;
}

// Takes ownership: the player is copied into the array and then deleted, so the pointer must come
// from new and must not be used afterwards.
void CStats::AddPlayer(CPlayerStats* player)
{
    // The new player goes in front of the last one: adding D to A, B, C gives A, B, D, C with D
    // current at index 2. With one player or none it goes to index 0.
    const uint32_t at = m_PlayerCount == 0 ? 0 : m_PlayerCount - 1;
    ArrayProperty<CStats>("Players").Resize(this, m_PlayerCount + 1, at);
    m_Players[at].CopyFrom(player);
    delete player;
    m_CurrentPlayer = at;
}

// An index past the end is ignored. Deleting the last remaining player is allowed and leaves the
// array empty.
void CStats::DeletePlayer(uint32_t index)
{
    if (index >= m_PlayerCount)
        return;
    ArrayProperty<CStats>("Players").Resize(this, m_PlayerCount - 1, index);
    // Keeps the same player current when an earlier one goes: with current 3, deleting 1 gives 2.
    // Deleting the current player selects the first.
    if (m_CurrentPlayer == index)
        m_CurrentPlayer = 0;
    else if (m_CurrentPlayer > index)
        --m_CurrentPlayer;
}

// Settles the default set as the player's choice the first time it is asked for. Without a player
// the default is looked up on each call and stored nowhere.
uint32_t CStats::GetSelectedRoundSetIndex()
{
    CPlayerStats* player = GetCurrentPlayer();
    if (!player)
        return RoundSetHooks_List().FindOrReportMissing(kDefaultRoundSetName, VirtualArrayBase::kNoIndex);
    if (!player->m_RoundSetSelected)
    {
        player->m_SelectedRoundSet =
            RoundSetHooks_List().FindOrReportMissing(kDefaultRoundSetName, VirtualArrayBase::kNoIndex);
        // A flag marks that a choice was made, so the lookup is not repeated for this player,
        // whatever index it gave.
        player->m_RoundSetSelected = true;
    }
    return player->m_SelectedRoundSet;
}

// Does nothing when there is no current player.
void CStats::SetSelectedRoundSet(uint32_t index)
{
    if (CPlayerStats* player = GetCurrentPlayer())
    {
        player->m_SelectedRoundSet = index;
        player->m_RoundSetSelected = true;
    }
}

// The ship belongs to the player; the default ship is looked up only when there is none.
uint32_t CStats::GetCurrentShipArt()
{
    if (CPlayerStats* player = GetCurrentPlayer())
        return player->m_ShipArt;
    return GetSequenceList().FindOrReportMissing(kDefaultShipName, VirtualArrayBase::kNoIndex);
}

// Returns null when there is no current player. Asking can also settle the default round set as
// the player's choice, through GetSelectedRoundSetIndex.
CPlayerStatsForRoundSet* CStats::GetCurrentRoundSetStats()
{
    CPlayerStats* player = GetCurrentPlayer();
    // This object's selection, which is the run's one for the singleton.
    return player ? player->GetStatsForRoundSet(GetSelectedRoundSetIndex()) : nullptr;
}

// Returns the suspended game if it can be resumed, otherwise null. A game that fails a test is
// removed, the player is told and the change is saved at once. The record keeps ownership of the
// returned game.
CSuspendedGameStats* CStats::GetResumableGame()
{
    CPlayerStatsForRoundSet* record = GetCurrentRoundSetStats();
    CSuspendedGameStats* game = record ? record->GetSuspendedGame() : nullptr;
    if (!game)
        return nullptr;
    // The order must follow s_suspendedReasons, because the index of the first true entry picks
    // the text. A game with an unknown difficulty and too many balls is reported for its
    // difficulty, index 2.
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
    // Checks only that both lists are equally long; keeping them in the same order is up to
    // whoever edits them.
    static_assert(std::size(impossible) == std::size(s_suspendedReasons));
    const bool* found = std::find(std::begin(impossible), std::end(impossible), true);
    if (found == std::end(impossible))
        return game;
    // The current player can not be null here, since the record was found through it.
    ShowSuspendedGameDropped(GetCurrentPlayer()->m_Name.CStr(),
                             s_suspendedReasons[found - std::begin(impossible)].CStr());
    record->SetSuspendedGame(nullptr);
    Save();
    return nullptr;
}

// Copies the game in progress into the current record's list without saving. The pointer is null
// if there is no record, and holds only until that list grows again.
CGameStats* CStats::ArchiveCurrentGame()
{
    CPlayerStatsForRoundSet* record = GetCurrentRoundSetStats();
    return record ? record->AppendGame(m_CurrentGame) : nullptr;
}

// Adds up the games above these points from every player's record of the set selected by the
// current player.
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
    // An override comes first, so while one is set nothing is loaded from disk and no exit handler
    // is registered.
    if (g_statsOverride)
        return *g_statsOverride;
    if (!g_stats)
    {
        // The pointer is set before Load runs, so a call of GetStats made during loading gets this
        // object and does not start a second load.
        g_stats = new CStats;
        g_stats->Load();
        std::atexit(SaveStats);
        Process_AddAbruptExitSave(SaveStats); // a lost display skips the atexit handlers
    }
    return *g_stats;
}

// Passing nullptr returns to the run's own statistics, which an override leaves as they are.
void OverrideStats(CStats* stats)
{
    g_statsOverride = stats;
}

// Can be called from either exit path: the first call saves and deletes, and a second finds null
// and returns. References obtained from GetStats are invalid afterwards.
void SaveStats()
{
    if (!g_stats)
        return;
    g_stats->Save();
    delete g_stats;
    g_stats = nullptr;
}

// Adds the current game to the career figures of its record and to those of all players, then
// saves. Nothing marks the game as added, so it should be called once per game; storing the game
// itself is left to ArchiveCurrentGame.
bool AddGameToStats(CStats& stats)
{
    CPlayerStatsForRoundSet* record = stats.GetCurrentRoundSetStats();
    CGameStats& game = stats.GetCurrentGame();
    // Set before the merges, so that they see a finished game.
    game.m_GamesFinished = 1;
    if (record)
    {
        record->m_CareerTotals.MergeTotals(game);
        record->m_CareerBest.MergeBest(game);
    }
    // Done even without a record, so the shared figures do not depend on a current player.
    stats.GetAllPlayersTotals().MergeTotals(game);
    stats.GetAllPlayersBest().MergeBest(game);
    return stats.Save();
}

const DString& GetDifficultyName(int32_t level)
{
    // The level is signed, so both ends are checked: with four levels, -1 and 4 give the name of
    // the normal one.
    const bool known = level >= 0 && level < int32_t(std::size(s_difficultyNames));
    return s_difficultyNames[known ? level : int32_t(kNormalDifficulty)].GetText();
}

// Compares with the names as currently shown, including upper and lower case, so a name in another
// language does not match. Null or unknown text gives normal difficulty.
uint32_t GetDifficultyFromName(const char* text)
{
    for (uint32_t i = 0; i < std::size(s_difficultyNames); ++i)
        if (text && std::strcmp(text, s_difficultyNames[i].CStr()) == 0)
            return i;
    return kNormalDifficulty;
}
