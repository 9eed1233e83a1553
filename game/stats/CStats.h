#pragma once
// What the game remembers about its players: per player and round set the
// progress (highest round completed, rings per round, check point, a
// suspended game, the recorded games, career totals and bests), totals and
// bests over all players, and the game in progress. One CStats lives for
// the run (GetStats) and is kept in "Stats.dat" in the working folder.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "objects/CObject.h"

// The levels of difficulty, by the numbers they are stored as (GetDifficultyName);
// a new player starts at Normal.
constexpr uint32_t kEasyDifficulty = 0;
constexpr uint32_t kNormalDifficulty = 1;
constexpr uint32_t kHardDifficulty = 2;
constexpr uint32_t kInsaneDifficulty = 3;
constexpr uint32_t kDifficultyLevels = 4;

// A value of "Stats.dat" that did not read: its property kept the default,
// and the read names the field and the text (not saved).
struct StatsUnreadValue
{
    DString field;
    DString value;
};
using StatsUnreadValues = std::vector<StatsUnreadValue>;

// The counters of one game; in totals and bests, of many.
class CGameStats : public CObject
{
    DECLARE_CLASS(CGameStats)
public:
    CGameStats();
    ~CGameStats() override;

    // Round numbers for display, counted from 1.
    DString FormatStartingRound() const;
    DString FormatEndingRound() const;

    // Field by field: sums (wrapping), maxima and "or" as the totals keep them.
    void MergeTotals(const CGameStats& game);
    void MergeBest(const CGameStats& game);

    uint32_t m_StartingRoundNumber = 0;
    uint32_t m_EndingRoundNumber = 0;
    uint32_t m_BricksDestroyed = 0;
    uint32_t m_CoinsCollected = 0;
    uint32_t m_BallsLost = 0;
    uint32_t m_PointsScored = 0;
    float m_SecondsPlayed = 0.0f;
    int64_t m_StartTime = 0; // 100 ns units since 1601-01-01 UTC
    int64_t m_EndTime = 0;
    uint32_t m_LevelOfDifficulty = 0;
    bool m_UsedCheat = false;
    uint32_t m_GamesFinished = 0;
    // Set when "Used Cheat" was read as a number other than 0 or 1 (not saved).
    bool m_FlagReadOutOfRange = false;
    StatsUnreadValues m_UnreadValues;

    // Whether the score is more than play can make (a number read from a
    // negative one, or past what the score shows), or a counter negative.
    bool HasImpossibleScore() const;
    bool HasNegativeCounter() const;
    // Whether the time played is not a time play can make (negative, not a
    // number, or longer than years).
    bool HasImpossibleTime() const;
    // Whether the rounds are past the last a set holds (kMaxRoundsPerSet) or
    // begin after they end.
    bool HasImpossibleRounds() const;
    // Puts each impossible value (as above, games finished, an unknown level
    // of difficulty, a date before 1601 or past year 9999, an end before the
    // start) back to 0; whether there was one.
    bool ClearImpossibleValues();

private:
    static void RegisterProperties(CClassInfo& info);
};

// A game put aside to be resumed later.
class CSuspendedGameStats : public CGameStats
{
    DECLARE_CLASS(CSuspendedGameStats)
public:
    CSuspendedGameStats();
    ~CSuspendedGameStats() override;

    uint32_t m_BallsLeft = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// One player's progress in one round set.
class CPlayerStatsForRoundSet : public CObject
{
    DECLARE_CLASS(CPlayerStatsForRoundSet)
public:
    static constexpr uint32_t kRingsPerRound = 5;

    CPlayerStatsForRoundSet();
    ~CPlayerStatsForRoundSet() override;

    // Round 0 counts as completed from the start.
    bool HasCompletedRound(uint32_t round) const { return m_HighestRoundCompleted >= round; }
    // Never lowers it.
    void RaiseHighestRoundCompleted(uint32_t round);
    // May be started from or edited: the first round, each one after a
    // completed round, and any round once the set was opened whole.
    bool IsRoundOpen(uint32_t round) const { return round == 0 || m_AllRoundsOpen || HasCompletedRound(round - 1); }
    // A different check point starts the game-over count again.
    void SetLastSelectedCheckPoint(uint32_t checkPoint);
    // Keeps the best count per round, growing the array with zeros.
    void RecordRingsFound(uint32_t round, uint32_t rings);
    uint32_t GetMostRingsFound(uint32_t round) const;
    void ClearRingsFound(uint32_t round)
    {
        if (round < m_RingCount)
            m_MostRingFoundPerRound[round] = 0;
    }
    bool HasAllRingsInRound(uint32_t round) const;
    // At most five per round.
    uint32_t GetTotalRingsFound() const;
    // Recorded games with strictly more points at the same difficulty.
    uint32_t CountBetterGames(uint32_t points, uint32_t difficulty) const;
    // A copy of the game appended to the recorded games.
    CGameStats* AppendGame(const CGameStats& game);

    uint32_t GetGameCount() const { return m_GameCount; }
    CGameStats* GetGame(uint32_t index) const { return index < m_GameCount ? &m_AllGamesPlayed[index] : nullptr; }
    uint32_t GetRingRoundCount() const { return m_RingCount; }
    CSuspendedGameStats* GetSuspendedGame() const { return static_cast<CSuspendedGameStats*>(m_SuspendedGame); }
    // Deletes the previous one; null clears it.
    void SetSuspendedGame(CSuspendedGameStats* game);

    DString m_RoundSetName;
    uint32_t m_LastSelectedStartingRound = 0;
    uint32_t m_ConsecutiveGameOvers = 0;
    CGameStats m_CareerTotals;
    CGameStats m_CareerBest;
    uint32_t m_HighestRoundCompleted = 0;
    uint32_t m_LastSelectedCheckPoint = 0;
    // Every round open without any counting as completed: the maker's own new set.
    bool m_AllRoundsOpen = false;
    // Set when the suspended game read held a value that does not read: it
    // was dropped (not saved).
    bool m_SuspendedGameDamaged = false;
    StatsUnreadValues m_UnreadValues;

private:
    static void RegisterProperties(CClassInfo& info);

    uint32_t m_GameCount = 0;
    uint32_t m_GameCapacity = 0;
    CGameStats* m_AllGamesPlayed = nullptr;
    CObject* m_SuspendedGame = nullptr; // a CSuspendedGameStats, owned
    uint32_t m_RingCount = 0;
    uint32_t m_RingCapacity = 0;
    uint32_t* m_MostRingFoundPerRound = nullptr;
};

// One player.
class CPlayerStats : public CObject
{
    DECLARE_CLASS(CPlayerStats)
public:
    // Stands for the selected round set of the current player of GetStats.
    static constexpr uint32_t kSelectedRoundSet = 0xFFFFFFFFu;

    CPlayerStats();
    ~CPlayerStats() override;

    // Find-or-create the record of a round set, keyed by the file-name part
    // of its item name, compared without regard to case.
    CPlayerStatsForRoundSet* GetStatsForRoundSet(uint32_t roundSetIndex);
    // The record with that key, made when missing.
    CPlayerStatsForRoundSet* GetStatsForRoundSetNamed(const char* key);
    // As the two above, null for a set the player has no record of: for a
    // look that must not add one (a set only listed or looked at).
    CPlayerStatsForRoundSet* FindStatsForRoundSet(uint32_t roundSetIndex) const;
    CPlayerStatsForRoundSet* FindStatsForRoundSetNamed(const char* key) const;
    // The records of every set of the list at once, for a list that shows a
    // row per set: recordOfSet[i] becomes the index of set i's record
    // (GetRoundSetRecord), kNoRecord for a set never played. Makes no
    // record: a listed set adds nothing to the file. Each set costs one keyed
    // lookup, not a comparison with every record.
    static constexpr uint32_t kNoRecord = 0xFFFFFFFFu;
    void FindRecordsOfAllRoundSets(std::vector<uint32_t>& recordOfSet) const;
    uint32_t GetRoundSetRecordCount() const { return m_RoundSetCount; }
    void DeleteRoundSetRecord(uint32_t index);
    CPlayerStatsForRoundSet* GetRoundSetRecord(uint32_t index) const
    {
        return index < m_RoundSetCount ? &m_RoundSets[index] : nullptr;
    }

    DString m_Name;
    uint32_t m_ShipArt = 0;
    uint32_t m_LastSelectedDifficulty = kNormalDifficulty;
    uint32_t m_SelectedRoundSet = 0;
    bool m_RoundSetSelected = false;
    StatsUnreadValues m_UnreadValues;

private:
    static void RegisterProperties(CClassInfo& info);
    CPlayerStatsForRoundSet* AddRecord(const char* key);

    uint32_t m_RoundSetCount = 0;
    uint32_t m_RoundSetCapacity = 0;
    CPlayerStatsForRoundSet* m_RoundSets = nullptr;
};

// What a read or save saw of "Stats.dat" on disk, to tell another program's
// change from this run's own.
struct StatsDiskPrint
{
    bool present = false;
    uint64_t size = 0;
    uint32_t crc = 0;
    bool operator==(const StatsDiskPrint& other) const
    {
        return present == other.present && size == other.size && crc == other.crc;
    }
};

// The root of "Stats.dat".
class CStats : public CObject
{
    DECLARE_CLASS(CStats)
public:
    CStats();
    ~CStats() override;

    // Reads the file, then makes sure there is a player and the current one
    // is valid. A damaged part costs only what it holds (a player, a record,
    // an array, an item, a value; ObjectReadRecovery.h): everything dropped or
    // changed is named in one report, and before anything is saved over the
    // file, the file as it was read is copied beside it ("Stats.dat.damaged",
    // or the next free "Stats.dat.damaged NN"). A file that does not read at
    // all is moved there and the run starts with a guest.
    void Load();
    // A value of a player, a record of a set, a game, the totals or bests
    // that did not read or that no game can make (written by an older
    // version, or by hand) is mended alone: it becomes 0 (or the field's
    // default) and the rest of its record stays. Each is named (player,
    // record, field, value) in one report and the file is saved. Load does it.
    void ClearImpossibleRecords();
    // Through a temporary file and a rename. Every failure is shown in a
    // message box naming the file and the reason (a file past what the next
    // start reads is refused before it is written) and returns false. A save
    // of the text the file already holds writes nothing (a close's save, then
    // the exit's). A file changed on disk since this object read or saved it
    // (another program's, a restored copy) is first copied beside it
    // ("Stats.dat.other", or the next free name) and that is said.
    bool Save();

    uint32_t GetPlayerCount() const { return m_PlayerCount; }
    CPlayerStats* GetPlayer(uint32_t index) const { return index < m_PlayerCount ? &m_Players[index] : nullptr; }
    CPlayerStats* GetCurrentPlayer() const { return GetPlayer(m_CurrentPlayer); }
    uint32_t GetCurrentPlayerIndex() const { return m_CurrentPlayer; }
    void SetCurrentPlayer(uint32_t index) { m_CurrentPlayer = index; }
    // Copies the player in before the last entry (appends to an empty list)
    // and makes it current; the caller's object is deleted.
    void AddPlayer(CPlayerStats* player);
    void DeletePlayer(uint32_t index);

    uint32_t GetSelectedRoundSetIndex();
    void SetSelectedRoundSet(uint32_t index);
    CPlayerStatsForRoundSet* GetCurrentRoundSetStats();
    // The current player's suspended game in the current round set when play
    // could have made it (a round of the set, begun no later than reached, a
    // known difficulty, a count of spare balls a game collects). One that is
    // not (a damaged or hand-edited file) is reported, removed and saved
    // away: null then, and the player starts a new game.
    CSuspendedGameStats* GetResumableGame();

    // The current player's "Ship Art" (a sequence); the default ship when
    // there is no player.
    uint32_t GetCurrentShipArt();
    CGameStats& GetCurrentGame() { return m_CurrentGame; }
    void ResetCurrentGame() { m_CurrentGame.ResetToDefaults(); }
    CSuspendedGameStats& GetSuspendScratch() { return m_SuspendScratch; }
    CGameStats* ArchiveCurrentGame();
    uint32_t CountBetterGamesAllPlayers(uint32_t points, uint32_t difficulty);

    CGameStats& GetAllPlayersTotals() { return m_AllPlayersTotals; }
    CGameStats& GetAllPlayersBest() { return m_AllPlayersBest; }
    uint32_t m_ProgramLaunchesSinceVersionCheck = 3;

private:
    static void RegisterProperties(CClassInfo& info);
    // A suspended game whose values did not read was dropped as the file
    // was read: each is reported, and the file saved without it.
    void ReportDroppedSuspendedGames();
    // A player without a name gets one, a record of a set without a name is
    // dropped; each is added to repairs.
    void NameUnnamed(std::vector<std::string>& repairs);
    // One box listing what the read dropped or changed, then a save.
    void ReportRepairs(const std::vector<std::string>& repairs);
    // The length of the text a save writes (before it is packed).
    uint32_t TextSize();
    // Copies the file as read beside it, once per Load, and says where.
    std::string KeptAsReadSentence();

    StatsDiskPrint m_asRead;
    StatsDiskPrint m_onDisk;
    std::string m_keptAsRead;

    CGameStats m_AllPlayersTotals;
    CGameStats m_AllPlayersBest;
    CGameStats m_CurrentGame;
    CSuspendedGameStats m_SuspendScratch; // never saved
    StatsUnreadValues m_UnreadValues;
    uint32_t m_PlayerCount = 0;
    uint32_t m_PlayerCapacity = 0;
    CPlayerStats* m_Players = nullptr;
    uint32_t m_CurrentPlayer = 0;
};

// The file in the working folder.
inline constexpr const char* kStatsFileName = "Stats.dat";
// The most text "Stats.dat" may hold (unpacked): a larger file is no
// player's (it is kept aside as damaged) and a save past it is refused. A
// stored game is about 400 bytes of text, so this holds some 30,000 games:
// more than eight a day, every day, for ten years, beside 13 players (the
// most the player dialog makes) with a record of each set they played (a
// record without games is a few hundred bytes and its rings at most 1,000
// lines, kMaxRoundsPerSet). The reader takes about 60 ms of processor time
// and 3.5 MB of memory per MB of text: the largest file opens within a
// second and 50 MB (bench_Stats).
inline constexpr uint32_t kMaxStatsFileSize = 12u << 20;
// The standard round set, chosen for a player who has not picked one.
inline constexpr const char* kDefaultRoundSetName = "Pellorin Umbervaults Standard";

// Missing or empty: nothing read, the defaults stay. Damaged: the file does
// not read (cut short, malformed, a data error); the object is left part
// read and the file untouched.
enum class StatsFile
{
    kAbsent,
    kRead,
    kDamaged
};
// A read that recovered from damage lists each step in repairs.
StatsFile ReadStatsFile(CStats& stats, const char* path, std::vector<std::string>* repairs = nullptr);

// The statistics of this run, read on first use; the exit save is
// registered after the read.
CStats& GetStats();
// The exit save: saves the statistics and destroys them.
void SaveStats();
// Merges the current game into the totals and bests, then saves.
bool AddGameToStats(CStats& stats);

const DString& GetDifficultyName(int32_t level);
// Exact comparison with the four names; anything else is Normal.
uint32_t GetDifficultyFromName(const char* text);
